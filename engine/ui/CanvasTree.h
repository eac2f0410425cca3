#pragma once
// A canvas's active UI elements flattened in drawing order (parents before children, children
// in sibling order), with what each inherits from above: opacity, whether the pointer may use
// it, its clip. Rebuilt by every layout, so hierarchy, activation and component changes need
// no bookkeeping anywhere else.
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

namespace lurch::engine::core {
class SceneObject;
}

namespace lurch::engine::ui {

class Button;
class Canvas;
class CanvasGroup;
class ContentSizeFitter;
class Graphic;
class LayoutElement;
class LayoutGroup;
class RectTransform;

struct UiNode {
    RectTransform* rect = nullptr;
    core::SceneObject* object = nullptr;
    int parent = -1;
    int end = 0; // one past the last node of its subtree
    // Enabled components only (a disabled one is as good as absent).
    Graphic* graphic = nullptr;
    CanvasGroup* group = nullptr;
    LayoutGroup* layout = nullptr;
    ContentSizeFitter* fitter = nullptr;
    LayoutElement* element = nullptr;
    Button* button = nullptr;
    bool mask = false;
    float alpha = 1;
    bool interactable = true; // every group above allows it
    bool blocks = true;       // every group above lets the pointer stop here
    std::optional<Rect> clip; // screen pixels, y up
    core::Vec2 preferred{0.0f};
    core::Vec2 pivotInParent{0.0f};
};

class CanvasTree {
public:
    void Build(Canvas& canvas);
    std::vector<UiNode>& Nodes() { return nodes; }
    const std::vector<UiNode>& Nodes() const { return nodes; }
    // The top-most element under a screen point (pixels, y up) that takes the pointer.
    core::SceneObject* Raycast(core::Vec2 screen) const;

private:
    void Visit(core::SceneObject& object, int parent);
    std::vector<UiNode> nodes;
};

} // namespace lurch::engine::ui
