#pragma once
// Clips the drawing and the pointer hits of everything below the element to its rectangle
// (its screen bounds: masks are for upright panels such as a scroll view's viewport).
#include "engine/core/Reflect.h"
#include "engine/ui/UiComponent.h"

namespace lurch::engine::ui {

class RectMask final : public UiComponent {
    LURCH_TYPE(RectMask)
public:
    UiRole Role() const override { return UiRole::Mask; }
};

} // namespace lurch::engine::ui
