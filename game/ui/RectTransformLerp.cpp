/*
 * Moves a panel between its hidden and shown layouts. The public Show and Hide overloads only pick
 * the two layouts and the duration; the private Start decides whether the request counts, replaces
 * a running motion and raises the started event. Motion then blends the layouts frame by frame
 * through Lerp and raises the ended event. The hide flag is shared by these and by the instant
 * editor jumps, and it turns at the start of a motion, not at its end.
 */
#include "game/ui/RectTransformLerp.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace lurch::game::ui {

using engine::core::Coroutine;
using engine::core::Ref;
using engine::ui::RectTransform;

std::string RectTransformLerp::AnimationRect::name() const {
    // The label looks like "Panel:2", or "null" when no panel is set.
    if (!rect) return "null";
    return rect->GetSceneObject().Name() + ":" + std::to_string(positionIndex);
}

void RectTransformLerp::Show() { Start(false, hidePos.Get(), showPos.Get(), showTime); }

void RectTransformLerp::Hide() { Start(true, showPos.Get(), hidePos.Get(), hideTime); }

void RectTransformLerp::Show(int additionalPositionIdx) {
    // An index outside the list is dropped before Start, so neither the hide flag nor the events
    // are touched.
    if (additionalPositionIdx < 0 || size_t(additionalPositionIdx) >= additionalPositions.size()) return;
    const AdditionalPosition& from = additionalPositions[size_t(additionalPositionIdx)];
    Start(false, from.position.Get(), showPos.Get(), from.time);
}

void RectTransformLerp::Hide(int additionalPositionIdx) {
    if (additionalPositionIdx < 0 || size_t(additionalPositionIdx) >= additionalPositions.size()) return;
    const AdditionalPosition& to = additionalPositions[size_t(additionalPositionIdx)];
    Start(true, showPos.Get(), to.position.Get(), to.time);
}

void RectTransformLerp::Start(bool toHidden, RectTransform* from, RectTransform* to, float duration) {
    // A request for the state already held or under way does nothing and raises no events. A panel
    // whose flag starts as false therefore ignores Show until it has been hidden once.
    if (hide == toHidden) return;
    hide = toHidden;
    engine::core::SceneObject& object = GetSceneObject();
    // Done for both directions and before the coroutine starts. Nothing here deactivates the
    // object after a hide; a listener of the ended event can do that.
    if (!object.ActiveSelf() && activateObjectIfDisabled) object.SetActive(true);
    // The replaced motion never reaches its last lines, so its ended event is not raised.
    if (lerpSequence) StopCoroutine(lerpSequence);
    lerpSequence = StartCoroutine(Motion(Ref<RectTransform>(from), Ref<RectTransform>(to), duration, toHidden));
    InvokeEvent(toHidden ? onHideLerpStarted : onShowLerpStarted);
}

Coroutine RectTransformLerp::Motion(Ref<RectTransform> from, Ref<RectTransform> to, float duration, bool toHidden) {
    const engine::animation::Curve& curve = toHidden ? hideCurve : showCurve;
    timer = 0;
    // A duration of 0 skips the loop, which also avoids the division, and the panel goes straight
    // to the end layout. With a duration of 1 and frames of 0.4 s the curve is read at 0, 0.4 and
    // 0.8, then the loop ends at 1.2.
    while (timer < duration) {
        t = curve.Evaluate(timer / duration);
        if (rectTransform && from && to) Lerp(*rectTransform, *from, *to, t, lerpScale);
        timer += engine::core::Time::UnscaledDeltaTime();
        co_await engine::core::NextFrame();
    }
    // The loop seldom lands exactly on the end, and a curve need not finish at 1, so the final
    // layout is set outright.
    if (rectTransform && from && to) Lerp(*rectTransform, *from, *to, 1, lerpScale);
    // Cleared before the event, so a listener sees IsMoving as false and can start the opposite
    // motion, whose new id is then not overwritten here.
    lerpSequence = 0;
    InvokeEvent(toHidden ? onHideLerpEnded : onShowLerpEnded);
}

bool RectTransformLerp::IsMoving() const {
    // Only the end of Motion and a new start change the id, so the runtime is asked too, in case
    // the coroutine ended some other way.
    return lerpSequence != 0 && GetRuntime().Coroutines().IsRunning(lerpSequence);
}

RectTransform* RectTransformLerp::EditorHiddenLayout() const {
    if (editor_Idx == -1 || additionalPositions.empty()) return hidePos.Get();
    // With two entries, index 2 or -2 yields no layout, and the editor jumps then leave the panel
    // where it is.
    if (editor_Idx < 0 || size_t(editor_Idx) >= additionalPositions.size()) return nullptr;
    return additionalPositions[size_t(editor_Idx)].position.Get();
}

void RectTransformLerp::editor_Show() {
    if (!hide) return;
    hide = false;
    RectTransform* from = EditorHiddenLayout();
    // At a blend of 1 the result is showPos alone; the hidden layout only has to exist.
    if (rectTransform && from && showPos) Lerp(*rectTransform, *from, *showPos, 1, lerpScale);
}

void RectTransformLerp::editor_Hide() {
    if (hide) return;
    hide = true;
    RectTransform* to = EditorHiddenLayout();
    if (rectTransform && to && showPos) Lerp(*rectTransform, *showPos, *to, 1, lerpScale);
}

void RectTransformLerp::InvokeEvent(const engine::core::Event<>& e) {
    if (e.HasListeners()) e.Invoke();
}

void RectTransformLerp::Lerp(RectTransform& target, const RectTransform& a, const RectTransform& b, float t,
                             bool lerpScale) {
    // A curve that overshoots is cut off here: 1.1 gives layout b exactly, and -0.1 gives layout
    // a.
    t = std::clamp(t, 0.0f, 1.0f);
    target.pivot = glm::mix(a.pivot, b.pivot, t);
    target.anchoredPosition = glm::mix(a.anchoredPosition, b.anchoredPosition, t);
    target.anchorMax = glm::mix(a.anchorMax, b.anchorMax, t);
    target.anchorMin = glm::mix(a.anchorMin, b.anchorMin, t);
    // The offsets are written after the pivot, position and anchors, so that they are applied to
    // the anchors of this blend and not to those of the previous frame.
    target.SetOffsetMax(glm::mix(a.OffsetMax(), b.OffsetMax(), t));
    target.SetOffsetMin(glm::mix(a.OffsetMin(), b.OffsetMin(), t));
    if (lerpScale) target.SetLocalScale(glm::mix(a.LocalScale(), b.LocalScale(), t));
}

void Describe(engine::core::TypeBuilder<RectTransformLerp::AdditionalPosition>& type) {
    type.Field("position", &RectTransformLerp::AdditionalPosition::position)
        .Field("time", &RectTransformLerp::AdditionalPosition::time);
}

void Describe(engine::core::TypeBuilder<RectTransformLerp::AnimationRect>& type) {
    type.Field("rect", &RectTransformLerp::AnimationRect::rect)
        .Field("positionIndex", &RectTransformLerp::AnimationRect::positionIndex)
        .ReadOnlyProperty("name", [](const RectTransformLerp::AnimationRect& r) { return r.name(); });
}

void RectTransformLerp::Describe(engine::core::TypeBuilder<RectTransformLerp>& t) {
    using Self = RectTransformLerp;
    t.Field("rectTransform", &Self::rectTransform)
        .Field("showPos", &Self::showPos)
        .Field("hidePos", &Self::hidePos)
        .Field("additionalPositions", &Self::additionalPositions)
        .Field("showCurve", &Self::showCurve)
        .Field("hideCurve", &Self::hideCurve)
        .Field("showTime", &Self::showTime)
        .Field("hideTime", &Self::hideTime)
        .Field("onShowLerpStarted", &Self::onShowLerpStarted)
        .Field("onHideLerpStarted", &Self::onHideLerpStarted)
        .Field("onShowLerpEnded", &Self::onShowLerpEnded)
        .Field("onHideLerpEnded", &Self::onHideLerpEnded)
        .Field("activateObjectIfDisabled", &Self::activateObjectIfDisabled)
        .Field("lerpScale", &Self::lerpScale)
        .Field("editor_Idx", &Self::editor_Idx)
        .Field("hide", &Self::hide)
        .Method("Show", static_cast<void (Self::*)()>(&Self::Show))
        .Method("Hide", static_cast<void (Self::*)()>(&Self::Hide))
        // Named apart: scene listeners find methods by name alone.
        .Method("ShowFromAdditional", static_cast<void (Self::*)(int)>(&Self::Show))
        .Method("HideToAdditional", static_cast<void (Self::*)(int)>(&Self::Hide))
        .Method("editor_Show", &Self::editor_Show)
        .Method("editor_Hide", &Self::editor_Hide);
}

} // namespace lurch::game::ui
