#pragma once
// On the get-up state from lying on the back (the humanoid controller's "GetUpBack").
// Scene files attach it: {"state": "GetUpBack", "layer": 11, "type": "StandUpSpine"}.
#include "game/character/StandUpBehaviour.h"

namespace lurch::game::character {

class StandUpSpine final : public StandUpBehaviour {};

} // namespace lurch::game::character
