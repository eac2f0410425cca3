#pragma once
// A tappable element: raises onClick on a click while interactable (its own flag and every
// CanvasGroup above it). Its look follows its state on the target graphic (its own Graphic
// unless set): a colour tint for normal, pressed and disabled, and optionally a pressed
// sprite (the built-in "ui:button_pressed" drops the face onto its darker bottom edge).
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/UiComponent.h"

namespace lurch::engine::ui {

class Button final : public UiComponent, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
    LURCH_TYPE(Button)
public:
    UiRole Role() const override { return UiRole::Selectable; }

    bool interactable = true;
    core::Ref<Graphic> targetGraphic;
    core::Color normalColor{1, 1, 1, 1};
    core::Color pressedColor{0.9f, 0.9f, 0.9f, 1};
    core::Color disabledColor{0.7f, 0.7f, 0.7f, 0.55f};
    SpritePtr pressedSprite;
    core::Event<> onClick;

    // Its own flag and the groups above it, as of now.
    bool IsInteractable() const;
    bool IsPressed() const { return pressed; }

    void OnPointerDown(const PointerEventData& eventData) override;
    void OnPointerUp(const PointerEventData& eventData) override;
    void OnPointerClick(const PointerEventData& eventData) override;
    void OnDisable() override;

    // The canvas calls it every layout with what the groups above allow.
    void RefreshLook(bool groupsInteractable);

private:
    Graphic* Target() const;
    bool pressed = false;
};

} // namespace lurch::engine::ui
