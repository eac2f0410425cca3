#include "engine/ui/CanvasTree.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <typeinfo>

#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace lurch::engine::ui {

namespace {

// Whether a component is a UI element depends on its class alone. A layout runs several times
// a frame (for each pointer event and for the draw) over every element, and a dynamic_cast
// compares class names up the class tree for each component, so the answer is kept per class
// in a small table (a class that lands on a taken slot is cast again and takes it over).
UiComponent* AsUi(core::Component& component) {
    struct Known {
        const std::type_info* type = nullptr;
        bool ui = false;
    };
    static thread_local std::array<Known, 256> known{};
    const std::type_info* type = &typeid(component);
    Known& slot = known[(reinterpret_cast<std::uintptr_t>(type) >> 4) % known.size()];
    if (slot.type != type) {
        slot.type = type;
        slot.ui = dynamic_cast<UiComponent*>(&component) != nullptr;
    }
    return slot.ui ? static_cast<UiComponent*>(&component) : nullptr;
}

} // namespace

void CanvasTree::Build(Canvas& canvas) {
    nodes.clear();
    Visit(canvas.GetSceneObject(), -1);
}

void CanvasTree::Visit(core::SceneObject& object, int parent) {
    if (!object.ActiveSelf() || object.IsDestroyPending()) return;
    UiNode node;
    node.object = &object;
    node.parent = parent;
    for (const auto& component : object.Components()) {
        if (component->IsDestroyPending()) continue;
        UiComponent* ui = AsUi(*component);
        if (!ui) continue;
        bool on = ui->Enabled();
        switch (ui->Role()) {
        case UiRole::Rect: node.rect = static_cast<RectTransform*>(ui); break;
        case UiRole::Graphic:
            if (on && !node.graphic) node.graphic = static_cast<Graphic*>(ui);
            break;
        case UiRole::Group:
            if (on && !node.group) node.group = static_cast<CanvasGroup*>(ui);
            break;
        case UiRole::LayoutGroup:
            if (on && !node.layout) node.layout = static_cast<LayoutGroup*>(ui);
            break;
        case UiRole::SizeFitter:
            if (on && !node.fitter) node.fitter = static_cast<ContentSizeFitter*>(ui);
            break;
        case UiRole::LayoutElement:
            if (on && !node.element) node.element = static_cast<LayoutElement*>(ui);
            break;
        case UiRole::Mask: node.mask = node.mask || on; break;
        case UiRole::Selectable:
            if (!node.button) node.button = static_cast<Button*>(ui);
            break;
        case UiRole::Canvas:
        case UiRole::Other: break;
        }
    }
    // Objects without a rectangle are not UI: nothing below them is laid out or drawn.
    if (!node.rect) return;
    const UiNode* above = parent >= 0 ? &nodes[size_t(parent)] : nullptr;
    node.alpha = above ? above->alpha : 1.0f;
    node.interactable = above ? above->interactable : true;
    node.blocks = above ? above->blocks : true;
    if (node.group) {
        node.alpha *= std::clamp(node.group->alpha, 0.0f, 1.0f);
        node.interactable = node.interactable && node.group->interactable;
        node.blocks = node.blocks && node.group->blocksRaycasts;
    }
    if (node.button) node.button->RefreshLook(node.interactable);
    int index = int(nodes.size());
    nodes.push_back(node);
    for (core::Transform* child : object.GetTransform().Children()) Visit(child->GetSceneObject(), index);
    nodes[size_t(index)].end = int(nodes.size());
}

core::SceneObject* CanvasTree::Raycast(core::Vec2 screen) const {
    for (size_t i = nodes.size(); i-- > 0;) {
        const UiNode& n = nodes[i];
        if (!n.graphic || !n.graphic->raycastTarget || !n.interactable || !n.blocks) continue;
        if (n.clip && !n.clip->Contains(screen)) continue;
        if (n.rect->GetRect().Contains(n.rect->ScreenToLocal(screen))) return n.object;
    }
    return nullptr;
}

} // namespace lurch::engine::ui
