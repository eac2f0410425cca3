#pragma once
// Tells layout groups and size fitters about one element: leave it out (an overlay inside a
// laid-out group), or use a fixed preferred size instead of the measured one.
#include "engine/core/Reflect.h"
#include "engine/ui/UiComponent.h"

namespace lurch::engine::ui {

class LayoutElement final : public UiComponent {
    LURCH_TYPE(LayoutElement)
public:
    UiRole Role() const override { return UiRole::LayoutElement; }

    bool ignoreLayout = false;
    float preferredWidth = -1;  // negative: measured
    float preferredHeight = -1; // negative: measured
};

} // namespace lurch::engine::ui
