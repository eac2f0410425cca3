/*
 * Sizes and places a whole canvas from a flat node list in which a parent comes before its
 * descendants. Walking the list backwards therefore has child sizes ready for their parent, and
 * walking it forwards has parent rectangles ready for their children. Run does both walks for x,
 * then for y, and Finish turns the results into screen transforms and clips. The children list is
 * shared scratch space, refilled by GatherChildren right before a group uses it.
 */
#include "engine/ui/LayoutPass.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/ui/CanvasTree.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace lurch::engine::ui {

using core::Vec2;

namespace {
float& Along(Rect& r, int axis) { return axis == 0 ? r.x : r.y; }
float SizeAlong(const Rect& r, int axis) { return axis == 0 ? r.width : r.height; }
} // namespace

void LayoutPass::GatherChildren(std::vector<UiNode>& nodes, int index) {
    children.clear();
    const UiNode& parent = nodes[size_t(index)];
    // A node's end is the index just past its subtree, so this steps from sibling to sibling. A
    // parent at 0 with end 6 and children at 1 (end 4) and 4 (end 6) visits just 1 and 4.
    for (int j = index + 1; j < parent.end; j = nodes[size_t(j)].end) {
        const UiNode& child = nodes[size_t(j)];
        if (child.element && child.element->ignoreLayout) continue;
        LayoutChild c;
        c.rect = child.rect;
        c.preferred = child.preferred;
        c.fitted[0] = child.fitter && child.fitter->Fits(0);
        c.fitted[1] = child.fitter && child.fitter->Fits(1);
        children.push_back(c);
    }
}

// The first source with an answer wins: the fixed size, then the layout group, then the graphic,
// then the present size. Zero is a valid answer; a negative one passes the question on.
float LayoutPass::Preferred(std::vector<UiNode>& nodes, int index, int axis) {
    UiNode& n = nodes[size_t(index)];
    if (n.element) {
        float fixed = axis == 0 ? n.element->preferredWidth : n.element->preferredHeight;
        if (fixed >= 0) return fixed;
    }
    const Rect& current = n.rect->GetRect();
    if (n.layout) {
        GatherChildren(nodes, index);
        return n.layout->PreferredSize(axis, children, current.Size());
    }
    if (n.graphic) {
        float own = n.graphic->PreferredSize(axis, current.width);
        if (own >= 0) return own;
    }
    // No opinion: the size it has (the last layout's, when its anchors stretch).
    RectTransform& r = *n.rect;
    // With coinciding anchors sizeDelta is the whole size; with stretched ones it is just a
    // difference from the span.
    return r.anchorMin[axis] == r.anchorMax[axis] ? r.sizeDelta[axis] : SizeAlong(current, axis);
}

void LayoutPass::Resolve(std::vector<UiNode>& nodes, int index, int axis) {
    UiNode& n = nodes[size_t(index)];
    RectTransform& r = *n.rect;
    const Rect& parentRect = nodes[size_t(n.parent)].rect->rect;
    float parentMin = axis == 0 ? parentRect.x : parentRect.y;
    float parentSize = SizeAlong(parentRect, axis);
    float span = (r.anchorMax[axis] - r.anchorMin[axis]) * parentSize;
    // Removing the span here makes the sum below come out at the preferred size: preferred 120
    // with a span of 200 stores -80.
    if (n.fitter && n.fitter->Fits(axis)) r.sizeDelta[axis] = n.preferred[axis] - span;
    float anchorLow = parentMin + r.anchorMin[axis] * parentSize;
    // A sizeDelta more negative than the span would give a negative size, so it stops at zero.
    float size = std::max(span + r.sizeDelta[axis], 0.0f);
    // With the parent running from -100 to 100, anchors 0 and 1, sizeDelta -20 and pivot 0.5, the
    // span is 200, the size 180, the pivot lands at 0 and the rectangle starts at -90.
    n.pivotInParent[axis] = anchorLow + span * r.pivot[axis] + r.anchoredPosition[axis];
    // The rectangle is stored relative to the element's own pivot, which is its local origin.
    Along(r.rect, axis) = -r.pivot[axis] * size;
    (axis == 0 ? r.rect.width : r.rect.height) = size;
}

void LayoutPass::Run(CanvasTree& tree, Vec2 canvasSize, float scale) {
    std::vector<UiNode>& nodes = tree.Nodes();
    if (nodes.empty()) return;
    RectTransform& root = *nodes[0].rect;
    root.anchorMin = root.anchorMax = Vec2(0);
    root.anchoredPosition = Vec2(0);
    root.sizeDelta = canvasSize;
    // The root has no parent to resolve against, so its rectangle is set directly and the forward
    // walk skips Resolve for it.
    root.rect = {-root.pivot.x * canvasSize.x, -root.pivot.y * canvasSize.y, canvasSize.x, canvasSize.y};
    for (int axis = 0; axis < 2; ++axis) {
        // Only fitters and layout groups read preferred sizes; measuring text nobody asks
        // about would be most of the pass.
        for (size_t i = nodes.size(); i-- > 0;) {
            // Backwards, so a nested group's preferred size is stored before the outer group reads
            // it.
            const UiNode& n = nodes[i];
            bool wanted = n.fitter || (n.parent >= 0 && nodes[size_t(n.parent)].layout);
            if (wanted) nodes[i].preferred[axis] = Preferred(nodes, int(i), axis);
        }
        for (size_t i = 0; i < nodes.size(); ++i) {
            if (i > 0) Resolve(nodes, int(i), axis);
            if (nodes[i].layout) {
                GatherChildren(nodes, int(i));
                // Arranging must come after this node's own rectangle is resolved and before its
                // children's: it writes the anchors and sizes that their Resolve reads later in
                // this same walk.
                nodes[i].layout->Arrange(axis, children, nodes[i].rect->rect);
            }
        }
    }
    Finish(nodes, canvasSize * scale, scale);
}

void LayoutPass::Finish(std::vector<UiNode>& nodes, Vec2 screen, float scale) {
    RectTransform& root = *nodes[0].rect;
    Vec2 rootPosition = root.pivot * screen;
    // Maps root units to pixels. A canvas of 800 by 600 at scale 2 with pivot 0.5 has its root at
    // (800, 600), so local (-400, -300) lands on pixel (0, 0).
    root.localToScreen = Affine2::Translate(rootPosition) * Affine2::Scale(Vec2(scale));
    root.laidOut = true;
    core::Transform& rootTransform = root.GetTransform();
    if (rootTransform.LocalScale() != core::Vec3(scale)) rootTransform.SetLocalScale(core::Vec3(scale));
    if (rootTransform.LocalPosition() != core::Vec3(rootPosition, 0)) rootTransform.SetLocalPosition({rootPosition, 0});
    // The root starts unclipped; a clip left from an earlier run would otherwise pass down to its
    // descendants.
    nodes[0].clip.reset();
    for (size_t i = 0; i < nodes.size(); ++i) {
        UiNode& n = nodes[i];
        RectTransform& r = *n.rect;
        if (i > 0) {
            const UiNode& parent = nodes[size_t(n.parent)];
            // The parent's transform is already final here because parents come first in the list.
            r.localToScreen = parent.rect->localToScreen * r.PoseAt(n.pivotInParent);
            r.laidOut = true;
            n.clip = parent.clip;
            core::Transform& t = r.GetTransform();
            core::Vec3 position(n.pivotInParent, 0);
            // Writing just the differences leaves the Transforms of a settled layout untouched.
            if (t.LocalPosition() != position) t.SetLocalPosition(position);
        }
        if (n.mask) {
            Vec2 corners[4];
            r.GetWorldCorners(corners);
            Vec2 mn = corners[0], mx = corners[0];
            // A clip is an upright rectangle, so a rotated mask clips to the box around its
            // corners. It can narrow the inherited clip but not widen it.
            for (Vec2 c : corners) mn = glm::min(mn, c), mx = glm::max(mx, c);
            Rect own = Rect::FromMinMax(mn, mx);
            n.clip = n.clip ? Rect::Intersect(*n.clip, own) : own;
        }
    }
}

} // namespace lurch::engine::ui
