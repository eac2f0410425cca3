#pragma once
// In front of the finish gates: the first runner to arrive, human or bot, opens them. They open
// once per scene load.
#include "engine/animation/ClipPlayer.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"

namespace lurch::game::hazards {

class FreeBeerGatesOpenTrigger final : public engine::core::Component {
    LURCH_TYPE(FreeBeerGatesOpenTrigger)
public:
    bool triggered = false;
    engine::core::Ref<engine::animation::ClipPlayer> freeBeerGatesOpenAnimation; // plays its default clip

    void OnTriggerEnter(engine::core::Component& otherCollider) override;
};

} // namespace lurch::game::hazards
