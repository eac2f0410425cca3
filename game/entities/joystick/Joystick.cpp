#include "game/entities/joystick/Joystick.h"

#include <string>

#include "engine/core/Log.h"
#include "game/entities/joystick/StickMath.h"
#include "game/tuning/RemoteSettingsValues.h"

namespace lurch::game::entities::joystick {

using engine::ui::PointerEventData;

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
        .Method("OnEndDrag", static_cast<void (Joystick::*)()>(&Joystick::OnEndDrag));
}

void Joystick::Start() {
    // Each missing part only skips its own step; say so once rather than steer oddly unexplained.
    const std::string where = "Joystick on " + GetSceneObject().Path();
    if (!canvasScaler) engine::core::Log::Error(where + ": canvasScaler is not set; pointer positions stay in pixels");
    if (!tapBackgroundRect) engine::core::Log::Error(where + ": tapBackgroundRect is not set; the base does not move");
    if (!tapStickRect) engine::core::Log::Error(where + ": tapStickRect is not set; the knob does not move");
    if (!(maxRange > 0))
        engine::core::Log::Error(where + ": maxRange " + std::to_string(maxRange) +
                                 " is not positive; the stick cannot be deflected");
}

void Joystick::ShowPictures(bool shown) {
    if (tapBackgroundImg) tapBackgroundImg->SetEnabled(shown);
    if (tapStickImg) tapStickImg->SetEnabled(shown);
}

void Joystick::OnBeginDrag(const PointerEventData& data) {
    // Under auto-run the stick only steers: it is felt, not seen.
    if (!tuning::RemoteSettingsValues::MAN_AUTO_RUN) ShowPictures(true);
    beginDragPosition = ScreenToCanvas(data.position, canvasScaler.Get());
    if (tapBackgroundRect) tapBackgroundRect->anchoredPosition = beginDragPosition;
    if (tapStickRect) tapStickRect->anchoredPosition = beginDragPosition;
    onBeginDrag.Invoke();
}

void Joystick::OnDrag(const PointerEventData& data) {
    Deflection d = Deflect(beginDragPosition, ScreenToCanvas(data.position, canvasScaler.Get()), maxRange);
    dragPosition = d.dragPosition;
    deltaPosition = d.deltaPosition;
    value = d.value;
    valueMagnitude = d.valueMagnitude;
    if (tapStickRect) tapStickRect->anchoredPosition = dragPosition;
    onDrag.Invoke();
}

void Joystick::OnEndDrag(const PointerEventData&) { OnEndDrag(); }

void Joystick::OnEndDrag() {
    value = {0, 0};
    valueMagnitude = 0;
    ShowPictures(false);
    onEndDrag.Invoke();
}

void Joystick::OnPointerDown(const PointerEventData&) {
    isPointerDown = true;
    if (onPointerDown.HasListeners()) onPointerDown.Invoke();
}

void Joystick::OnPointerUp(const PointerEventData&) { isPointerDown = false; }

} // namespace lurch::game::entities::joystick
