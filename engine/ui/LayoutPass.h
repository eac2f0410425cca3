#pragma once
// Computes every rectangle of a canvas tree. Per axis (x first, so heights may depend on
// widths): preferred sizes bottom-up (layout groups from their children, text from its
// glyphs, LayoutElement overrides), then rectangles top-down, where size fitters set their
// element's size and layout groups place their children before those are resolved. Then
// each element's pose and screen transform, its clip, and its Transform's local position.
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/LayoutGroup.h"

namespace lurch::engine::ui {

class CanvasTree;
struct UiNode;

class LayoutPass {
public:
    // `canvasSize` in canvas units, `scale` screen pixels per canvas unit.
    void Run(CanvasTree& tree, core::Vec2 canvasSize, float scale);

private:
    float Preferred(std::vector<UiNode>& nodes, int index, int axis);
    void Resolve(std::vector<UiNode>& nodes, int index, int axis);
    void GatherChildren(std::vector<UiNode>& nodes, int index);
    void Finish(std::vector<UiNode>& nodes, core::Vec2 screen, float scale);
    std::vector<LayoutChild> children;
};

} // namespace lurch::engine::ui
