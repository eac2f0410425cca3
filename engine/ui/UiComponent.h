#pragma once
// Base of the canvas's own components. The layout walks every UI object each pass; one cast to
// this base and a switch on Role() sorts an object's components, instead of a cast per kind.
// None of them needs the per-frame hooks, so they stay out of the runtime's update lists
// (ScrollRect, which moves by itself, opts back in).
#include "engine/core/Component.h"

namespace lurch::engine::ui {

enum class UiRole { Rect, Graphic, Group, LayoutGroup, SizeFitter, LayoutElement, Mask, Canvas, Selectable, Other };

class UiComponent : public core::Component {
public:
    virtual UiRole Role() const = 0;
    bool IsBehaviour() const override { return false; }
};

} // namespace lurch::engine::ui
