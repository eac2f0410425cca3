#pragma once
// On a runner's root: its body scares the chickens it bumps into.
#include "engine/core/Component.h"
#include "engine/core/Reflect.h"

namespace lurch::game::hazards {

class ChickenFlyTrigger final : public engine::core::Component {
    LURCH_TYPE(ChickenFlyTrigger)
public:
    // A marker: nothing to run each frame.
    bool IsBehaviour() const override { return false; }
};

} // namespace lurch::game::hazards
