#pragma once
// Opacity and pointer behaviour for an element and everything below it. Nested groups
// multiply their alpha. interactable = false turns the group's elements off for the pointer:
// they take no events and do not stop them (a tap goes to what lies behind), and buttons in
// it show their disabled look. blocksRaycasts = false lets the pointer through the same way
// but leaves the buttons looking normal (a fading overlay, a decoration).
#include "engine/core/Reflect.h"
#include "engine/ui/UiComponent.h"

namespace lurch::engine::ui {

class CanvasGroup final : public UiComponent {
    LURCH_TYPE(CanvasGroup)
public:
    UiRole Role() const override { return UiRole::Group; }

    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

} // namespace lurch::engine::ui
