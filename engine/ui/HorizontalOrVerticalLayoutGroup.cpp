/*
 * Lays children out one after another along the main axis and aligns each by itself on the cross
 * axis. IsVertical, supplied by the derived class, decides which axis is which, so rows and
 * columns share this code. PreferredSize and Arrange measure children by the same rule, and each
 * call deals with one axis.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

namespace lurch::engine::ui {

float HorizontalOrVerticalLayoutGroup::PreferredSize(int axis, std::span<const LayoutChild> children,
                                                     core::Vec2) const {
    float total = Padding(axis);
    if (children.empty()) return total;
    bool mainAxis = (axis == 1) == IsVertical();
    float sum = 0, widest = 0;
    for (const LayoutChild& c : children) {
        float s = c.Size(axis, Controls(axis));
        sum += s;
        widest = std::max(widest, s);
    }
    // Gaps count only between children and only along the main axis; across it the largest child
    // decides.
    return mainAxis ? total + sum + spacing * float(children.size() - 1) : total + widest;
}

void HorizontalOrVerticalLayoutGroup::Arrange(int axis, std::span<LayoutChild> children, const Rect& ownRect) const {
    if (children.empty()) return;
    bool mainAxis = (axis == 1) == IsVertical();
    float inner = (axis == 0 ? ownRect.width : ownRect.height) - Padding(axis);
    float start = PaddingStart(axis), fraction = AlignmentFraction(axis);
    bool control = Controls(axis), expand = Expands(axis);
    if (!mainAxis) {
        for (LayoutChild& c : children) {
            // Expanding has an effect only on an axis the group controls; otherwise the child is
            // just aligned.
            float s = control ? (expand ? inner : c.preferred[axis]) : c.Size(axis, false);
            SetChildAlongAxis(*c.rect, axis, start + (inner - s) * fraction, s);
        }
        return;
    }
    float total = spacing * float(children.size() - 1);
    for (const LayoutChild& c : children) total += c.Size(axis, control);
    // Spare room is shared equally: inner 290 with three children of 80 and spacing 10 leaves 30,
    // so each becomes 90. When the children overflow, nothing is shrunk.
    float extra = control && expand && total < inner ? (inner - total) / float(children.size()) : 0.0f;
    // The children now fill the room, so the alignment offset below becomes zero.
    if (extra > 0) total = inner;
    float position = start + (inner - total) * fraction;
    for (LayoutChild& c : children) {
        float s = c.Size(axis, control) + extra;
        SetChildAlongAxis(*c.rect, axis, position, s);
        position += s + spacing;
    }
}

void HorizontalOrVerticalLayoutGroup::Describe(core::TypeBuilder<HorizontalOrVerticalLayoutGroup>& t) {
    t.Base<LayoutGroup>()
        .Field("spacing", &HorizontalOrVerticalLayoutGroup::spacing)
        .Field("childControlWidth", &HorizontalOrVerticalLayoutGroup::childControlWidth)
        .Field("childControlHeight", &HorizontalOrVerticalLayoutGroup::childControlHeight)
        .Field("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::childForceExpandWidth)
        .Field("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::childForceExpandHeight);
}

} // namespace lurch::engine::ui
