/*
 * Holds what layout groups share: choosing a child's size, placing it along one axis, and
 * describing the common fields.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/ui/RectTransform.h"

namespace lurch::engine::ui {

void Describe(core::TypeBuilder<RectOffset>& t) {
    t.Field("left", &RectOffset::left)
        .Field("right", &RectOffset::right)
        .Field("top", &RectOffset::top)
        .Field("bottom", &RectOffset::bottom);
}

float LayoutChild::Size(int axis, bool controlled) const {
    // A fitted child counts with its preferred size because its sizeDelta is only updated when it
    // is resolved, after the group has arranged it.
    return controlled || fitted[axis] ? preferred[axis] : rect->sizeDelta[axis];
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position, float size) {
    if (axis == 0) {
        child.anchorMin.x = child.anchorMax.x = 0;
        child.sizeDelta.x = size;
        child.anchoredPosition.x = position + size * child.pivot.x;
    } else {
        child.anchorMin.y = child.anchorMax.y = 1;
        child.sizeDelta.y = size;
        // Distances run down while y runs up, hence the signs. Position 10, size 40 and pivot 0.5
        // give -30.
        child.anchoredPosition.y = -position - size * (1 - child.pivot.y);
    }
}

void LayoutGroup::Describe(core::TypeBuilder<LayoutGroup>& t) {
    t.Field("padding", &LayoutGroup::padding).Field("childAlignment", &LayoutGroup::childAlignment);
}

} // namespace lurch::engine::ui
