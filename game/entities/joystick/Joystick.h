#pragma once
// The floating on-screen stick as a UI control: a drag start places and shows the base, the
// knob follows the finger within `maxRange` of it, and the release hides both and centres the
// value. The character body and the race read `value`, `valueMagnitude` and `isPointerDown`;
// the drag phases are announced through the four events, bound where the scene is composed.
//
// Positions are canvas units: screen pixels divided by the local scale of `canvasScaler`.
//
// The player may keep the stick to one half of the screen (`side`) and may fix its base
// (`fixedBase`): the base then stays shown low on its side and the knob leans from there
// towards the finger, wherever the finger goes down.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/entities/joystick/StickSide.h"

namespace lurch::game::entities::joystick {

class Joystick final : public engine::core::Component,
                       public engine::ui::IBeginDragHandler,
                       public engine::ui::IDragHandler,
                       public engine::ui::IEndDragHandler,
                       public engine::ui::IPointerDownHandler,
                       public engine::ui::IPointerUpHandler {
    LURCH_TYPE(Joystick)
public:
    engine::core::Vec2 eventData{0.0f}; // not used by any operation
    engine::core::Vec2 value{0.0f};     // deltaPosition / maxRange; (0, 0) when released
    float valueMagnitude = 0;           // length of value, in [0, 1]
    float maxRange = 0;                 // radius of the knob's circle; scene data, must be positive
    engine::core::Vec2 beginDragPosition{0.0f};
    engine::core::Vec2 dragPosition{0.0f};
    engine::core::Vec2 endDragPosition{0.0f}; // not used by any operation
    engine::core::Vec2 deltaPosition{0.0f};   // dragPosition - beginDragPosition
    engine::core::Ref<engine::ui::RectTransform> canvasScaler;
    engine::core::Ref<engine::ui::RectTransform> tapBackgroundRect;
    engine::core::Ref<engine::ui::Image> tapBackgroundImg;
    engine::core::Ref<engine::ui::RectTransform> tapStickRect;
    engine::core::Ref<engine::ui::Image> tapStickImg;
    engine::core::Event<> onBeginDrag;
    engine::core::Event<> onDrag;
    engine::core::Event<> onEndDrag;
    engine::core::Event<> onPointerDown;
    bool isPointerDown = false;
    StickSide side = StickSide::Anywhere;
    bool fixedBase = false;

    void Start() override;
    void Update() override;
    // The player's choice of side and base, in force from the next touch.
    void SetLayout(StickSide newSide, bool fixed);

    void OnBeginDrag(const engine::ui::PointerEventData& data) override;
    void OnDrag(const engine::ui::PointerEventData& data) override;
    void OnEndDrag(const engine::ui::PointerEventData& data) override;
    // The release without a pointer event, for code that forces the stick back.
    void OnEndDrag();
    void OnPointerDown(const engine::ui::PointerEventData& data) override;
    void OnPointerUp(const engine::ui::PointerEventData& data) override;

private:
    void ShowPictures(bool shown);
    // The base's place while it is fixed, in canvas units.
    engine::core::Vec2 FixedCentre() const;
    bool Accepts(const engine::ui::PointerEventData& data) const;
    bool ShowsFixedBase() const;

    // The fingers the stick took, so one resting where the stick takes no presses neither
    // steers nor lets go of it.
    static constexpr int NO_POINTER = -1000000;
    int pressPointer = NO_POINTER;
    int dragPointer = NO_POINTER;
};

} // namespace lurch::game::entities::joystick
