#pragma once
// Base of the groups that place their children (active ones without ignoreLayout, in sibling
// order). The layout pass asks a group for its preferred size and then lets it arrange its
// children, one axis at a time (x, then y, so a grid knows its width before its height). A
// group pins each child's anchors to its own upper-left corner and writes the child's
// anchoredPosition and sizeDelta.
#include <span>

#include "engine/core/Math.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectOffset.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/UiComponent.h"

namespace lurch::engine::ui {

class RectTransform;

struct LayoutChild {
    RectTransform* rect = nullptr;
    core::Vec2 preferred{0.0f};
    bool fitted[2] = {false, false}; // sized by its own ContentSizeFitter on that axis
    // The child's size along an axis when the group does (or does not) set it.
    float Size(int axis, bool controlled) const;
};

class LayoutGroup : public UiComponent {
    LURCH_TYPE(LayoutGroup)
public:
    UiRole Role() const override { return UiRole::LayoutGroup; }

    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // `ownSize` is the group's current size; its width is final when the height is asked for.
    virtual float PreferredSize(int axis, std::span<const LayoutChild> children, core::Vec2 ownSize) const = 0;
    virtual void Arrange(int axis, std::span<LayoutChild> children, const Rect& ownRect) const = 0;

protected:
    // `position` runs from the group's left edge (x) or down from its top edge (y).
    static void SetChildAlongAxis(RectTransform& child, int axis, float position, float size);
    float Padding(int axis) const { return axis == 0 ? padding.Horizontal() : padding.Vertical(); }
    float PaddingStart(int axis) const { return axis == 0 ? padding.left : padding.top; }
    float AlignmentFraction(int axis) const {
        return axis == 0 ? HorizontalFraction(childAlignment) : VerticalFractionFromTop(childAlignment);
    }
};

} // namespace lurch::engine::ui
