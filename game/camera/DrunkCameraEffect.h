#pragma once
// Blends the camera's wobble between a calm and a drunk parameter set as `effectActive` goes
// on and off; the character body writes `effectActive` every frame.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"
#include "game/camera/drunk_effect.h"

namespace lurch::game::camera {

class DrunkCameraEffect final : public engine::core::Component {
    LURCH_TYPE(DrunkCameraEffect)
public:
    struct EffectState {
        float speed = 0;
        float valueX = 0;
        float valueY = 0;
        float valueMultiplier = 0;
        float offsetTimeMultiplier = 0;
        float offsetMultiplier = 0;

        bool operator==(const EffectState&) const = default;
        static void Describe(engine::core::TypeBuilder<EffectState>& type);
    };

    engine::core::Ref<drunk_effect> cameraEffect;
    EffectState activeState;
    EffectState disableState;
    float effectLerp = 0;
    float transitionTimer = 0;
    float transitionDuration = 3;
    bool effectActive = false;

    void Update() override;
    // One blend step over `dt` seconds; Update runs it with the game frame time.
    void Step(float dt);
};

} // namespace lurch::game::camera
