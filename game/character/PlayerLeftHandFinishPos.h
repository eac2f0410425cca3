#pragma once
// A point at the finish to which a finishing runner's left hand is led. It tells the race at
// start; a location loaded before any race exists registers nothing.
#include "engine/core/Component.h"
#include "engine/core/Reflect.h"

namespace lurch::game::character {

class PlayerLeftHandFinishPos final : public engine::core::Component {
    LURCH_TYPE(PlayerLeftHandFinishPos)
public:
    void Start() override;
};

} // namespace lurch::game::character
