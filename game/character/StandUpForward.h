#pragma once
// On the get-up state from lying face down (the humanoid controller's "GetUpFront").
// Scene files attach it: {"state": "GetUpFront", "layer": 11, "type": "StandUpForward"}.
#include "game/character/StandUpBehaviour.h"

namespace lurch::game::character {

class StandUpForward final : public StandUpBehaviour {};

} // namespace lurch::game::character
