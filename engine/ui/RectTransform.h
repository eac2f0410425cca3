#pragma once
// The rectangle of a UI element, on a scene object beside its core Transform. Canvas space has
// y up: anchors (0, 0) are the parent's lower-left corner, (1, 1) its upper-right.
//
// Inputs (fields, written by scenes, motions and layout groups): anchorMin, anchorMax, pivot,
// anchoredPosition (pivot relative to the anchors' reference point) and sizeDelta (size minus
// the anchors' span); offsetMin / offsetMax are the same numbers seen as the lower-left and
// upper-right corner offsets from the anchors.
//
// One source of truth for the rest: local scale, rotation (about z) and sibling order are the
// core Transform's, which this class only forwards to. The canvas's layout owns the Transform's
// local position and writes the pivot's place in the parent there, so Transform::Position() of
// a UI object is its pivot in screen pixels (y up) after the last layout.
#include "engine/core/Math.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Affine2.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiComponent.h"

namespace lurch::engine::ui {

class RectTransform final : public UiComponent {
    LURCH_TYPE(RectTransform)
public:
    UiRole Role() const override { return UiRole::Rect; }

    core::Vec2 anchorMin{0.5f};
    core::Vec2 anchorMax{0.5f};
    core::Vec2 anchoredPosition{0.0f};
    core::Vec2 sizeDelta{100.0f};
    core::Vec2 pivot{0.5f};

    core::Vec2 OffsetMin() const { return anchoredPosition - sizeDelta * pivot; }
    core::Vec2 OffsetMax() const { return anchoredPosition + sizeDelta * (core::Vec2(1) - pivot); }
    // Move one corner and keep the other where it is.
    void SetOffsetMin(core::Vec2 value);
    void SetOffsetMax(core::Vec2 value);
    // Sets the size along an axis (0 x, 1 y) for the current anchors and parent size.
    void SetSizeWithCurrentAnchors(int axis, float size);

    core::Vec3 LocalScale() const;
    void SetLocalScale(const core::Vec3& scale);
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    RectTransform* ParentRect() const;

    // --- results of the last layout of its canvas ---
    bool WasLaidOut() const { return laidOut; }
    // The rectangle in its own space (origin at the pivot, y up, canvas units).
    const Rect& GetRect() const { return rect; }
    // Own space to screen pixels (origin lower-left, y up).
    const Affine2& LocalToScreen() const { return localToScreen; }
    core::Vec2 ScreenToLocal(core::Vec2 screenPixels) const { return localToScreen.Inverse().Apply(screenPixels); }
    // Screen pixels (y up): lower-left, upper-left, upper-right, lower-right.
    void GetWorldCorners(core::Vec2 (&corners)[4]) const;
    // The pose of its own space in its parent's space for a parent rectangle, from the current
    // fields (what the layout computes; scroll views use it between layouts).
    Affine2 PoseInParent(const Rect& parentRect) const { return PoseAt(PivotInParent(parentRect)); }
    core::Vec2 PivotInParent(const Rect& parentRect) const;
    Rect RectForParent(const Rect& parentRect) const;
    // Its pose with the pivot at `pivotPosition` of the parent's space, turned and scaled by
    // its Transform.
    Affine2 PoseAt(core::Vec2 pivotPosition) const;

private:
    friend class LayoutPass;
    Rect rect;
    Affine2 localToScreen;
    bool laidOut = false;
};

} // namespace lurch::engine::ui
