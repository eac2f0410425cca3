/*
 * Lays out, draws and hit-tests one UI tree, and keeps a process-wide list of enabled canvases.
 * UpdateLayout() picks the scale, rebuilds the node list and runs the layout pass over it. Draw()
 * and Raycast() read those nodes, which hold raw pointers, so a layout has to come right before
 * them. RootCanvases() filters the shared list by runtime and puts it in drawing order.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasTree.h"
#include "engine/ui/DrawListBuilder.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutPass.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace lurch::engine::ui {

using core::Vec2;

namespace {
std::vector<Canvas*>& EnabledCanvases() {
    static std::vector<Canvas*> canvases;
    return canvases;
}
uint64_t nextSerial = 1;
} // namespace

Canvas::Canvas() : tree(std::make_unique<CanvasTree>()), pass(std::make_unique<LayoutPass>()) {}

Canvas::~Canvas() { std::erase(EnabledCanvases(), this); }

void Canvas::OnEnable() {
    // A fresh serial on each enabling moves a canvas that was switched off and on in front of
    // others with the same sortingOrder.
    enabledSerial = nextSerial++;
    auto& canvases = EnabledCanvases();
    // A second entry would make RootCanvases() return the canvas twice.
    if (std::find(canvases.begin(), canvases.end(), this) == canvases.end()) canvases.push_back(this);
}

void Canvas::OnDisable() { std::erase(EnabledCanvases(), this); }

// Looks one level up only: a parent without a RectTransform makes this a root, whatever lies
// further above.
bool Canvas::IsRootCanvas() const {
    core::Transform* parent = GetTransform().Parent();
    return !parent || !parent->GetSceneObject().GetComponent<RectTransform>();
}

std::vector<Canvas*> Canvas::RootCanvases(const core::Runtime& runtime) {
    std::vector<Canvas*> out;
    for (Canvas* c : EnabledCanvases())
        if (&c->GetRuntime() == &runtime && c->IsActiveAndEnabled() && c->IsRootCanvas() &&
            c->GetComponent<RectTransform>())
            out.push_back(c);
    std::sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder != b->sortingOrder ? a->sortingOrder < b->sortingOrder
                                                  : a->enabledSerial < b->enabledSerial;
    });
    return out;
}

float Canvas::ComputeScale(CanvasScaleMode mode, float constantFactor, Vec2 reference, float match, Vec2 screen) {
    if (mode == CanvasScaleMode::ConstantPixelSize) return constantFactor > 0 ? constantFactor : 1.0f;
    // Guards the divisions and logarithms below against zero and negative sizes.
    if (reference.x <= 0 || reference.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1.0f;
    float t = std::clamp(match, 0.0f, 1.0f);
    // Blending the logarithms makes opposite ratios cancel out. For a 1080x1920 reference, a
    // 2160x1920 screen and match 0.5, the logs are 1 and 0, the blend is 0.5 and the scale about
    // 1.41, not the plain average 1.5.
    float logWidth = std::log2(screen.x / reference.x), logHeight = std::log2(screen.y / reference.y);
    return std::exp2(logWidth + (logHeight - logWidth) * t);
}

void Canvas::UpdateLayout(Vec2 screenPixels) {
    screen = glm::max(screenPixels, Vec2(1));
    scaleInUse = ComputeScale(scaleMode, scaleFactor, referenceResolution, matchWidthOrHeight, screen);
    // The pass works on the nodes, so Build() comes first. It gets the size in canvas units: 2160
    // pixels at scale 2 are 1080 units.
    tree->Build(*this);
    pass->Run(*tree, screen / scaleInUse, scaleInUse);
}

void Canvas::Draw(DrawListBuilder& out) const {
    const std::vector<UiNode>& nodes = tree->Nodes();
    for (size_t i = 0; i < nodes.size(); ++i) {
        const UiNode& n = nodes[i];
        if (n.alpha <= 0) { // a fully faded group hides its whole subtree
            // end is one past the subtree and the loop adds one, so the next node visited is the
            // one at end.
            i = size_t(n.end) - 1;
            continue;
        }
        if (!n.graphic) continue;
        core::Color c = n.graphic->color, tint = n.graphic->Tint();
        core::Color color{c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a * n.alpha};
        // Skips this graphic alone; its children have their own colours and are still visited.
        if (color.a <= 0) continue;
        out.SetTransform(n.rect->LocalToScreen());
        out.SetClip(n.clip);
        GraphicContext context{out, n.rect->GetRect(), color, scaleInUse};
        n.graphic->Populate(context);
    }
}

core::SceneObject* Canvas::Raycast(Vec2 screenPixels) const { return tree->Raycast(screenPixels); }

void Canvas::ForceUpdateCanvases() {
    core::Runtime* runtime = core::Runtime::CurrentOrNull();
    if (!runtime) return;
    if (UiSystem* ui = UiSystem::Find(*runtime)) return ui->UpdateLayout();
    // Without a UiSystem each canvas reuses its last screen size, which is zero until its first
    // layout.
    for (Canvas* c : RootCanvases(*runtime))
        c->UpdateLayout(c->screen.x > 0 ? c->screen : c->referenceResolution);
}

void Canvas::Describe(core::TypeBuilder<Canvas>& t) {
    t.Field("scaleMode", &Canvas::scaleMode)
        .Field("scaleFactor", &Canvas::scaleFactor)
        .Field("referenceResolution", &Canvas::referenceResolution)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .Field("sortingOrder", &Canvas::sortingOrder);
}

} // namespace lurch::engine::ui
