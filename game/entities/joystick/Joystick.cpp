/*
 * Turns pointer events into a deflection held in `value` and `valueMagnitude`, and moves the two
 * pictures to match. A press marks the stick as held, a drag start sets the centre, later drags
 * measure from that centre, and the release zeroes the value. Press and drag each remember their
 * own finger, and events from other fingers are dropped. Between presses, Update keeps a fixed
 * base in its place.
 */
#include "game/entities/joystick/Joystick.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/ui/UiSystem.h"
#include "game/entities/joystick/StickMath.h"
#include "game/tuning/RemoteSettingsValues.h"

namespace lurch::game::entities::joystick {

using engine::ui::PointerEventData;

// OnEndDrag has two overloads, so the cast selects the one without arguments.
void Joystick::Describe(engine::core::TypeBuilder<Joystick>& type) {
    type.Field("eventData", &Joystick::eventData)
        .Field("value", &Joystick::value)
        .Field("valueMagnitude", &Joystick::valueMagnitude)
        .Field("maxRange", &Joystick::maxRange)
        .Field("beginDragPosition", &Joystick::beginDragPosition)
        .Field("dragPosition", &Joystick::dragPosition)
        .Field("endDragPosition", &Joystick::endDragPosition)
        .Field("deltaPosition", &Joystick::deltaPosition)
        .Field("canvasScaler", &Joystick::canvasScaler)
        .Field("tapBackgroundRect", &Joystick::tapBackgroundRect)
        .Field("tapBackgroundImg", &Joystick::tapBackgroundImg)
        .Field("tapStickRect", &Joystick::tapStickRect)
        .Field("tapStickImg", &Joystick::tapStickImg)
        .Field("onBeginDrag", &Joystick::onBeginDrag)
        .Field("onDrag", &Joystick::onDrag)
        .Field("onEndDrag", &Joystick::onEndDrag)
        .Field("onPointerDown", &Joystick::onPointerDown)
        .Field("isPointerDown", &Joystick::isPointerDown)
        .Field("side", &Joystick::side)
        .Field("fixedBase", &Joystick::fixedBase)
        .Method("OnEndDrag", static_cast<void (Joystick::*)()>(&Joystick::OnEndDrag));
}

void Joystick::Start() {
    // Each missing part only skips its own step; say so once rather than steer oddly unexplained.
    const std::string where = "Joystick on " + GetSceneObject().Path();
    if (!canvasScaler) engine::core::Log::Error(where + ": canvasScaler is not set; pointer positions stay in pixels");
    if (!tapBackgroundRect) engine::core::Log::Error(where + ": tapBackgroundRect is not set; the base does not move");
    if (!tapStickRect) engine::core::Log::Error(where + ": tapStickRect is not set; the knob does not move");
    // The negated comparison also catches NaN; Deflect makes the same test.
    if (!(maxRange > 0))
        engine::core::Log::Error(where + ": maxRange " + std::to_string(maxRange) +
                                 " is not positive; the stick cannot be deflected");
}

// Holds off while a finger is down, since recentring the knob then would undo the place OnDrag
// gave it.
void Joystick::Update() {
    // Kept in place every frame: the screen may turn or change size between races.
    if (!ShowsFixedBase() || isPointerDown) return;
    const engine::core::Vec2 centre = FixedCentre();
    if (tapBackgroundRect) tapBackgroundRect->anchoredPosition = centre;
    if (tapStickRect) tapStickRect->anchoredPosition = centre;
    ShowPictures(true);
}

// A base that becomes fixed is shown by the next Update; one that becomes floating is hidden here,
// unless a finger still holds the stick.
void Joystick::SetLayout(StickSide newSide, bool fixed) {
    side = newSide;
    fixedBase = fixed;
    if (!fixed && !isPointerDown) ShowPictures(false);
}

// Auto-run affects only the showing: OnBeginDrag still measures from FixedCentre whenever
// `fixedBase` is set.
bool Joystick::ShowsFixedBase() const { return fixedBase && !tuning::RemoteSettingsValues::MAN_AUTO_RUN; }

engine::core::Vec2 Joystick::FixedCentre() const {
    const engine::ui::UiSystem* ui = engine::ui::UiSystem::Find(GetRuntime());
    const engine::core::Vec2 screen = ui ? ui->ScreenSize() : engine::core::Vec2(0.0f);
    // The picture's width counts as the base's diameter. A picture 200 wide gives radius 100, so
    // on a canvas 1080 wide a left base stands at (160, 180).
    const float radius = tapBackgroundRect ? tapBackgroundRect->sizeDelta.x * 0.5f : maxRange;
    return FixedBaseCentre(side, ScreenToCanvas(screen, canvasScaler.Get()), radius);
}

bool Joystick::Accepts(const PointerEventData& data) const {
    const engine::ui::UiSystem* ui = engine::ui::UiSystem::Find(GetRuntime());
    // On a screen 1000 pixels wide, Left takes x below 500 and Right takes 500 and above. Without
    // a UiSystem the width is 0, which accepts the press.
    return SideAccepts(side, data.position, ui ? ui->ScreenSize().x : 0.0f);
}

void Joystick::ShowPictures(bool shown) {
    if (tapBackgroundImg) tapBackgroundImg->SetEnabled(shown);
    if (tapStickImg) tapStickImg->SetEnabled(shown);
}

void Joystick::OnBeginDrag(const PointerEventData& data) {
    if (!Accepts(data)) return;
    // Must be set before the OnDrag call below, which ignores other pointers. A second accepted
    // finger takes the stick over, and the first one's drags and release then no longer count.
    dragPointer = data.pointerId;
    // Under auto-run the stick only steers: it is felt, not seen.
    if (!tuning::RemoteSettingsValues::MAN_AUTO_RUN) ShowPictures(true);
    // A floating base starts under the finger with no deflection; a fixed one keeps its centre, so
    // the first touch may already deflect the stick.
    beginDragPosition = fixedBase ? FixedCentre() : ScreenToCanvas(data.position, canvasScaler.Get());
    if (tapBackgroundRect) tapBackgroundRect->anchoredPosition = beginDragPosition;
    if (tapStickRect) tapStickRect->anchoredPosition = beginDragPosition;
    // Invoked before that first OnDrag, so listeners hear of the start before any movement.
    onBeginDrag.Invoke();
    // A fixed base leans towards the finger from the first touch on.
    if (fixedBase) OnDrag(data);
}

void Joystick::OnDrag(const PointerEventData& data) {
    if (data.pointerId != dragPointer) return;
    // Measured from the drag start each time, not from the last event, so nothing accumulates and
    // a lost event does no lasting harm.
    Deflection d = Deflect(beginDragPosition, ScreenToCanvas(data.position, canvasScaler.Get()), maxRange);
    dragPosition = d.dragPosition;
    deltaPosition = d.deltaPosition;
    value = d.value;
    valueMagnitude = d.valueMagnitude;
    if (tapStickRect) tapStickRect->anchoredPosition = dragPosition;
    onDrag.Invoke();
}

void Joystick::OnEndDrag(const PointerEventData& data) {
    if (data.pointerId != dragPointer) return;
    // Cleared before the shared release, so later events from this finger are ignored until a new
    // drag start.
    dragPointer = NO_POINTER;
    OnEndDrag();
}

// Clears only the value and its length; `dragPosition` and `deltaPosition` keep their last
// numbers, so listeners of onEndDrag can still read them.
void Joystick::OnEndDrag() {
    value = {0, 0};
    valueMagnitude = 0;
    ShowPictures(ShowsFixedBase());
    if (ShowsFixedBase() && tapStickRect) tapStickRect->anchoredPosition = beginDragPosition;
    onEndDrag.Invoke();
}

void Joystick::OnPointerDown(const PointerEventData& data) {
    if (!Accepts(data)) return;
    // Kept apart from `dragPointer`, because a press can end without ever becoming a drag.
    pressPointer = data.pointerId;
    isPointerDown = true;
    if (onPointerDown.HasListeners()) onPointerDown.Invoke();
}

void Joystick::OnPointerUp(const PointerEventData& data) {
    if (data.pointerId != pressPointer) return;
    pressPointer = NO_POINTER;
    isPointerDown = false;
}

} // namespace lurch::game::entities::joystick
