#pragma once
// Base of everything a canvas draws (Image, RawImage, Text). `color` is the element's own
// colour; a Button multiplies its state tint on top without touching it, and CanvasGroups
// multiply their opacity.
#include "engine/core/Math.h"
#include "engine/core/Reflect.h"
#include "engine/ui/DrawListBuilder.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiComponent.h"

namespace lurch::engine::ui {

struct GraphicContext {
    DrawListBuilder& out;
    Rect rect;          // the element's rectangle in its own space
    core::Color color;  // colour x tint x group opacity
    float canvasScale;  // screen pixels per canvas unit at the canvas
};

class Graphic : public UiComponent {
    LURCH_TYPE(Graphic)
public:
    UiRole Role() const override { return UiRole::Graphic; }

    core::Color color{1, 1, 1, 1};
    // Whether pointer events can hit it (and stop at it).
    bool raycastTarget = true;

    core::Color Tint() const { return tint; }
    void SetTint(core::Color value) { tint = value; }

    virtual void Populate(GraphicContext& context) = 0;
    // What the layout asks a graphic that sizes itself (text): the preferred width (axis 0) or
    // the preferred height at `width` (axis 1). Negative: no preference, keep the set size.
    virtual float PreferredSize(int /*axis*/, float /*width*/) const { return -1; }

private:
    core::Color tint{1, 1, 1, 1};
};

} // namespace lurch::engine::ui
