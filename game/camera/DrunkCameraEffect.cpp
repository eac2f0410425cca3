#include "game/camera/DrunkCameraEffect.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "game/settings/Comfort.h"

namespace lurch::game::camera {

namespace {

// Where a timer that overshoots the transition is put back; a fixed number of seconds, not the
// duration, which is what gives short transitions their hold at full strength.
constexpr float HELD_TIMER = 3;

float Mix(float off, float on, float t) { return off + (on - off) * t; }

} // namespace

void DrunkCameraEffect::EffectState::Describe(engine::core::TypeBuilder<EffectState>& t) {
    t.Field("speed", &EffectState::speed)
        .Field("valueX", &EffectState::valueX)
        .Field("valueY", &EffectState::valueY)
        .Field("valueMultiplier", &EffectState::valueMultiplier)
        .Field("offsetTimeMultiplier", &EffectState::offsetTimeMultiplier)
        .Field("offsetMultiplier", &EffectState::offsetMultiplier);
}

void DrunkCameraEffect::Describe(engine::core::TypeBuilder<DrunkCameraEffect>& t) {
    t.Field("cameraEffect", &DrunkCameraEffect::cameraEffect)
        .Field("activeState", &DrunkCameraEffect::activeState)
        .Field("disableState", &DrunkCameraEffect::disableState)
        .Field("effectLerp", &DrunkCameraEffect::effectLerp)
        .Field("transitionTimer", &DrunkCameraEffect::transitionTimer)
        .Field("transitionDuration", &DrunkCameraEffect::transitionDuration)
        .Field("effectActive", &DrunkCameraEffect::effectActive);
}

void DrunkCameraEffect::Update() { Step(engine::core::Time::DeltaTime()); }

void DrunkCameraEffect::Step(float dt) {
    if (effectActive) {
        transitionTimer += dt;
        if (transitionTimer > transitionDuration) transitionTimer = HELD_TIMER;
    } else {
        transitionTimer -= dt;
    }
    transitionTimer = std::max(transitionTimer, 0.0f);
    // A zero (or negative) duration would divide by zero: it switches at once instead.
    effectLerp = transitionDuration > 0 ? std::clamp(transitionTimer / transitionDuration, 0.0f, 1.0f)
                                        : (transitionTimer > 0 ? 1.0f : 0.0f);

    drunk_effect* effect = cameraEffect.Get();
    if (!effect) return;
    // The player's sway setting scales how far the picture moves, not how fast: at 0 it stands still.
    const float sway = settings::Comfort::SwayScale();
    effect->speed = Mix(disableState.speed, activeState.speed, effectLerp);
    effect->valueX = Mix(disableState.valueX, activeState.valueX, effectLerp) * sway;
    effect->valueY = Mix(disableState.valueY, activeState.valueY, effectLerp) * sway;
    effect->valueMultiplier = Mix(disableState.valueMultiplier, activeState.valueMultiplier, effectLerp);
    effect->offsetTimeMultiplier = Mix(disableState.offsetTimeMultiplier, activeState.offsetTimeMultiplier, effectLerp);
    effect->offsetMultiplier = Mix(disableState.offsetMultiplier, activeState.offsetMultiplier, effectLerp) * sway;
}

} // namespace lurch::game::camera
