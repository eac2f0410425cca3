/*
 * Moves a RectTransform between a hidden and a shown position. LateUpdate steps progress evenly
 * towards a target of 0 or 1 in unscaled time, and Apply maps it through an easing curve onto the
 * position. Show and Hide set only the target and cancel any wait, so a reversal midway goes on
 * from the current place.
 */
#include "engine/ui/UiSlide.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

namespace lurch::engine::ui {

float UiSlide::Ease(float t, float s) {
    // Shifted to -1..0, so the curve starts at 0 and ends at 1. A positive s carries it past 1 on
    // the way: t = 0.5 with s = 1.7 gives 1.0875.
    t = std::clamp(t, 0.0f, 1.0f) - 1;
    return 1 + (s + 1) * t * t * t + s * t * t;
}

void UiSlide::Show() {
    waiting = 0;
    target = 1;
}

void UiSlide::Hide() {
    waiting = 0;
    target = 0;
}

void UiSlide::Toggle() { IsShown() ? Hide() : Show(); }

void UiSlide::Snap(bool shown) {
    waiting = 0;
    // With progress already at the target, LateUpdate returns early and no event fires.
    target = progress = shown ? 1.0f : 0.0f;
    Apply();
}

void UiSlide::Awake() { Apply(); }

// Again at Start: code that adds the slide sets its positions after Awake.
void UiSlide::Start() {
    Apply();
    if (!showOnStart) return;
    target = 1;
    waiting = std::max(0.0f, startDelay);
}

void UiSlide::LateUpdate() {
    float dt = core::Time::UnscaledDeltaTime();
    if (waiting > 0) {
        waiting -= dt;
        if (waiting > 0) return;
        // Time left over from the wait goes into the move: 0.01 remaining and a frame of 0.03
        // leave 0.02.
        dt = -waiting;
        waiting = 0;
    }
    if (progress == target) return;
    float step = duration > 0 ? dt / duration : 1.0f;
    // The clamp lands exactly on the target, so the equality tests hold and the event fires once
    // per arrival.
    progress = target > progress ? std::min(target, progress + step) : std::max(target, progress - step);
    Apply();
    if (progress != target) return;
    if (IsShown())
        onShown.Invoke();
    else
        onHidden.Invoke();
}

void UiSlide::Apply() {
    if (auto* rect = GetComponent<RectTransform>()) rect->anchoredPosition = glm::mix(hiddenPosition, shownPosition, Ease(progress, overshoot));
}

void UiSlide::Describe(core::TypeBuilder<UiSlide>& t) {
    t.Field("hiddenPosition", &UiSlide::hiddenPosition)
        .Field("shownPosition", &UiSlide::shownPosition)
        .Field("duration", &UiSlide::duration)
        .Field("overshoot", &UiSlide::overshoot)
        .Field("showOnStart", &UiSlide::showOnStart)
        .Field("startDelay", &UiSlide::startDelay)
        .Field("onShown", &UiSlide::onShown)
        .Field("onHidden", &UiSlide::onHidden)
        .ReadOnlyProperty("isShown", [](const UiSlide& s) { return s.IsShown(); })
        .Method("Show", &UiSlide::Show)
        .Method("Hide", &UiSlide::Hide)
        .Method("Toggle", &UiSlide::Toggle);
}

} // namespace lurch::engine::ui
