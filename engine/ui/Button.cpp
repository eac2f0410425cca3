/*
 * Turns pointer events into a pressed flag, a look and a click event. The pointer handlers ask
 * IsInteractable() at the moment of the event, and RefreshLook() puts the result on the target
 * graphic. CanvasTree also calls RefreshLook() while it builds its nodes, so a changed flag or
 * colour shows by the next layout.
 */
#include "engine/ui/Button.h"

#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace lurch::engine::ui {

Graphic* Button::Target() const {
    if (Graphic* g = targetGraphic.Get()) return g;
    return GetComponent<Graphic>();
}

bool Button::IsInteractable() const {
    if (!interactable) return false;
    // The walk starts at the button's own object, so a group beside the button counts as well.
    for (const core::Transform* t = &GetTransform(); t; t = t->Parent())
        for (CanvasGroup* group : t->GetSceneObject().GetComponents<CanvasGroup>())
            if (group->Enabled() && !group->interactable) return false;
    return true;
}

void Button::OnPointerDown(const PointerEventData&) {
    pressed = IsInteractable();
    RefreshLook(IsInteractable());
}

void Button::OnPointerUp(const PointerEventData&) {
    pressed = false;
    RefreshLook(IsInteractable());
}

void Button::OnPointerClick(const PointerEventData&) {
    // Asked again here because a handler or game code may have switched the button off since the
    // press.
    if (IsInteractable()) onClick.Invoke();
}

void Button::OnDisable() {
    pressed = false;
    RefreshLook(interactable);
}

void Button::RefreshLook(bool groupsInteractable) {
    Graphic* target = Target();
    if (!target) return;
    // Disabled wins over pressed: a button switched off while held shows disabledColor, although
    // pressed stays true until release.
    bool usable = interactable && groupsInteractable;
    target->SetTint(!usable ? disabledColor : pressed ? pressedColor : normalColor);
    if (auto* image = dynamic_cast<Image*>(target); image && pressedSprite)
        image->overrideSprite = usable && pressed ? pressedSprite : nullptr;
}

void Button::Describe(core::TypeBuilder<Button>& t) {
    t.Field("interactable", &Button::interactable)
        .Field("targetGraphic", &Button::targetGraphic)
        .Field("normalColor", &Button::normalColor)
        .Field("pressedColor", &Button::pressedColor)
        .Field("disabledColor", &Button::disabledColor)
        .Field("pressedSprite", &Button::pressedSprite)
        .Field("onClick", &Button::onClick);
}

} // namespace lurch::engine::ui
