/*
 * Each frame moves three phases on, or derives them from a leader, feeds them to the curves and
 * writes the scale and, unless ignoreOriginalPos is set, the anchored position. The position is
 * rebuilt from originalPos every time instead of being added to, so the offsets do not pile up.
 * Followers read the leader's timers directly, so those must stay plain phases.
 */
#include "game/ui/UIPulsation.h"

#include "engine/core/Time.h"
#include "engine/ui/UiSystem.h"
#include "game/settings/Comfort.h"

namespace lurch::game::ui {

using engine::core::Vec2;

namespace {

// A phase that runs over the end of its cycle starts again from 0.
float Advance(float phase, float speed, float dt) {
    phase += dt * speed;
    // The overshoot is dropped, not carried over: 0.98 moved on by 0.05 becomes 0, not 0.03.
    return phase > 1 ? 0.0f : phase;
}

// A follower's phase is the leader's moved on; wrapped into 0..1 as far as it overshoots.
float Follow(float leaderPhase, float offset) {
    float phase = leaderPhase + offset;
    // A phase of 0.9 with an offset of 0.3 gives 0.2. At most one cycle is taken off and a
    // negative sum stays negative, so the offset belongs in 0..1.
    return phase > 1 ? phase - 1 : phase;
}

} // namespace

// On a 1920 by 1080 screen OnlyHeight gives 1080 for both axes, so an amplitude of 0.1 means 108
// either way; WidthAndHeight would give 192 across and 108 up.
Vec2 UIPulsation::AmplitudeUnits(AmplitudeType type, Vec2 screen) {
    switch (type) {
    case AmplitudeType::OnlyWidth: return {screen.x, screen.x};
    case AmplitudeType::OnlyHeight: return {screen.y, screen.y};
    case AmplitudeType::WidthAndHeight: break;
    }
    return screen;
}

Vec2 UIPulsation::ScreenSize() const {
    const engine::ui::UiSystem* system = engine::ui::UiSystem::Find(GetRuntime());
    // With no UI system the size is zero: the offsets vanish and the element rests at originalPos,
    // while its scale still pulses.
    return system ? system->ScreenSize() : Vec2(0.0f);
}

void UIPulsation::OnEnable() {
    if (setOriginalPosOnEnable && rectTransform) originalPos = rectTransform->anchoredPosition;
}

void UIPulsation::Update() {
    if (desync) {
        // A follower's own speeds play no part; only the leader's phases and the offset count.
        timerX = Follow(desync->timerX, desyncOffset);
        timerY = Follow(desync->timerY, desyncOffset);
        timerScale = Follow(desync->timerScale, desyncOffset);
    } else {
        float dt = engine::core::Time::UnscaledDeltaTime();
        timerX = Advance(timerX, speedX, dt);
        timerY = Advance(timerY, speedY, dt);
        timerScale = Advance(timerScale, speedScale, dt);
    }
    // A pulse is what a player who asks for fewer flashes notices first: it keeps a trace of its size.
    const float strength = settings::Comfort::FlashScale();
    tValueX = animationCurveX.Evaluate(timerX) * amplitudeX * strength;
    tValueY = animationCurveY.Evaluate(timerY) * amplitudeY * strength;
    tValueScale = scaleCurve.Evaluate(timerScale) * amplitudeScale * strength;
    tmpScale = 1 + tValueScale;
    if (!rectTransform) return;
    rectTransform->SetLocalScale({tmpScale, tmpScale, tmpScale});
    if (ignoreOriginalPos) return;
    Vec2 units = AmplitudeUnits(amplitudeType, ScreenSize());
    rectTransform->anchoredPosition = {originalPos.x + tValueX * units.x, originalPos.y + tValueY * units.y};
}

void UIPulsation::Describe(engine::core::TypeBuilder<UIPulsation>& t) {
    t.Field("rectTransform", &UIPulsation::rectTransform)
        .Field("originalPos", &UIPulsation::originalPos)
        .Field("ignoreOriginalPos", &UIPulsation::ignoreOriginalPos)
        .Field("animationCurveX", &UIPulsation::animationCurveX)
        .Field("animationCurveY", &UIPulsation::animationCurveY)
        .Field("scaleCurve", &UIPulsation::scaleCurve)
        .Field("desync", &UIPulsation::desync)
        .Field("desyncOffset", &UIPulsation::desyncOffset)
        .Field("amplitudeX", &UIPulsation::amplitudeX)
        .Field("amplitudeY", &UIPulsation::amplitudeY)
        .Field("amplitudeScale", &UIPulsation::amplitudeScale)
        .Field("amplitudeType", &UIPulsation::amplitudeType)
        .Field("timerX", &UIPulsation::timerX)
        .Field("timerY", &UIPulsation::timerY)
        .Field("timerScale", &UIPulsation::timerScale)
        .Field("speedX", &UIPulsation::speedX)
        .Field("speedY", &UIPulsation::speedY)
        .Field("speedScale", &UIPulsation::speedScale)
        .Field("setOriginalPosOnEnable", &UIPulsation::setOriginalPosOnEnable)
        .Method("SetAmplitudeScale", &UIPulsation::SetAmplitudeScale);
}

} // namespace lurch::game::ui
