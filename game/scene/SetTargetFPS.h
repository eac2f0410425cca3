#pragma once
// Caps the frame rate at 300 frames per second when its scene starts, as the race controller
// does when it is created.
#include "engine/core/Component.h"
#include "engine/core/Reflect.h"

namespace lurch::game::scene {

class SetTargetFPS final : public engine::core::Component {
    LURCH_TYPE(SetTargetFPS)
public:
    static constexpr int TARGET_FRAME_RATE = 300;

    void Start() override;
};

} // namespace lurch::game::scene
