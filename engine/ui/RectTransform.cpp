/*
 * Turns anchors, pivot, anchoredPosition and sizeDelta into a rectangle and a pose within a given
 * parent rectangle. RectForParent gives the size with the origin at the pivot, PivotInParent
 * places that pivot, and PoseAt adds the Transform's turn and scale. These three work from the
 * current fields, while GetWorldCorners and the parent size in SetSizeWithCurrentAnchors come from
 * the last layout.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace lurch::engine::ui {

using core::Vec2;

void RectTransform::SetOffsetMin(Vec2 value) {
    // Taken before either field changes, since OffsetMin() reads both. With size 100, pivot 0.5
    // and position 0, moving offsetMin from -50 to -30 gives size 80 and position 10, so offsetMax
    // stays at 50.
    Vec2 offset = value - OffsetMin();
    sizeDelta -= offset;
    anchoredPosition += offset * (Vec2(1) - pivot);
}

void RectTransform::SetOffsetMax(Vec2 value) {
    Vec2 offset = value - OffsetMax();
    sizeDelta += offset;
    anchoredPosition += offset * pivot;
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    float parentSize = 0;
    if (RectTransform* parent = ParentRect()) parentSize = axis == 0 ? parent->rect.width : parent->rect.height;
    // Anchors 0 and 1 in a 300-unit parent span 300, so a size of 200 is stored as -100. Without a
    // parent RectTransform the span counts as 0.
    sizeDelta[axis] = size - (anchorMax[axis] - anchorMin[axis]) * parentSize;
}

core::Vec3 RectTransform::LocalScale() const { return GetTransform().LocalScale(); }

void RectTransform::SetLocalScale(const core::Vec3& scale) { GetTransform().SetLocalScale(scale); }

int RectTransform::SiblingIndex() const { return GetTransform().SiblingIndex(); }

void RectTransform::SetSiblingIndex(int index) { GetTransform().SetSiblingIndex(index); }

void RectTransform::SetAsLastSibling() { GetTransform().SetAsLastSibling(); }

RectTransform* RectTransform::ParentRect() const {
    core::Transform* parent = GetTransform().Parent();
    return parent ? parent->GetSceneObject().GetComponent<RectTransform>() : nullptr;
}

void RectTransform::GetWorldCorners(Vec2 (&corners)[4]) const {
    corners[0] = localToScreen.Apply({rect.x, rect.y});
    corners[1] = localToScreen.Apply({rect.x, rect.YMax()});
    corners[2] = localToScreen.Apply({rect.XMax(), rect.YMax()});
    corners[3] = localToScreen.Apply({rect.XMax(), rect.y});
}

Rect RectTransform::RectForParent(const Rect& parentRect) const {
    Vec2 span = (anchorMax - anchorMin) * parentRect.Size();
    // A sizeDelta more negative than the span gives a zero size, not a flipped rectangle.
    Vec2 size = glm::max(span + sizeDelta, Vec2(0));
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Vec2 RectTransform::PivotInParent(const Rect& parentRect) const {
    Vec2 anchorLow = parentRect.Min() + anchorMin * parentRect.Size();
    Vec2 anchorHigh = parentRect.Min() + anchorMax * parentRect.Size();
    return anchorLow + (anchorHigh - anchorLow) * pivot + anchoredPosition;
}

Affine2 RectTransform::PoseAt(Vec2 position) const {
    const core::Transform& t = GetTransform();
    Vec2 scale(t.LocalScale().x, t.LocalScale().y);
    core::Vec3 right = t.LocalRotation() * core::Vec3(1, 0, 0);
    // The angle is read from where the rotation takes the x axis; an unturned element gets exactly
    // 0.
    float angle = right.x == 1 ? 0.0f : std::atan2(right.y, right.x);
    return Affine2::Pose(position, angle, scale);
}

void RectTransform::Describe(core::TypeBuilder<RectTransform>& t) {
    t.Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("anchoredPosition", &RectTransform::anchoredPosition)
        .Field("sizeDelta", &RectTransform::sizeDelta)
        .Field("pivot", &RectTransform::pivot)
        .Property("offsetMin", [](const RectTransform& r) { return r.OffsetMin(); },
                  [](RectTransform& r, Vec2 v) { r.SetOffsetMin(v); })
        .Property("offsetMax", [](const RectTransform& r) { return r.OffsetMax(); },
                  [](RectTransform& r, Vec2 v) { r.SetOffsetMax(v); });
}

} // namespace lurch::engine::ui
