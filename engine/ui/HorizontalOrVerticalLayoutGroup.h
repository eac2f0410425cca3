#pragma once
// Children in one row (horizontal) or one column (vertical), `spacing` apart. Along the other
// axis each child is aligned by childAlignment. With childControlWidth / childControlHeight
// the group also sets the children's sizes: their preferred size, or on the cross axis the
// full inner size when childForceExpand is set; on the main axis childForceExpand shares out
// the room left over.
#include "engine/ui/LayoutGroup.h"

namespace lurch::engine::ui {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
    LURCH_TYPE(HorizontalOrVerticalLayoutGroup)
public:
    float spacing = 0;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = false;

    float PreferredSize(int axis, std::span<const LayoutChild> children, core::Vec2 ownSize) const override;
    void Arrange(int axis, std::span<LayoutChild> children, const Rect& ownRect) const override;

protected:
    virtual bool IsVertical() const = 0;

private:
    bool Controls(int axis) const { return axis == 0 ? childControlWidth : childControlHeight; }
    bool Expands(int axis) const { return axis == 0 ? childForceExpandWidth : childForceExpandHeight; }
};

} // namespace lurch::engine::ui
