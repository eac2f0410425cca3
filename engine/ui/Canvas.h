#pragma once
// The root of a UI: its object's RectTransform becomes the screen, and everything below it
// is laid out, drawn and hit-tested by it. The scaler maps canvas units to pixels: a constant
// factor, or (ScaleWithScreenSize) the reference resolution stretched to the screen, blending
// the width and height ratios geometrically by matchWidthOrHeight (0 width, 1 height).
//
// The scale is written to the canvas object's local scale, so code that turns pixels into
// canvas units divides by canvasRect->LocalScale(). Canvases draw in sortingOrder (then in the
// order they were enabled); a Canvas on an element inside another canvas is just an element.
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Reflect.h"
#include "engine/ui/EnumCodec.h"
#include "engine/ui/UiComponent.h"

namespace lurch::engine::core {
class Runtime;
class SceneObject;
} // namespace lurch::engine::core

namespace lurch::engine::ui {

class CanvasTree;
class DrawListBuilder;
class LayoutPass;

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };

template <> struct EnumNames<CanvasScaleMode> {
    static constexpr const char* TYPE = "scale mode";
    static constexpr const char* NAMES[] = {"ConstantPixelSize", "ScaleWithScreenSize"};
};

} // namespace lurch::engine::ui

namespace lurch::engine::core {
template <> struct Codec<ui::CanvasScaleMode> : ui::NamedEnumCodec<ui::CanvasScaleMode> {};
} // namespace lurch::engine::core

namespace lurch::engine::ui {

class Canvas final : public UiComponent {
    LURCH_TYPE(Canvas)
public:
    Canvas();
    ~Canvas() override;
    UiRole Role() const override { return UiRole::Canvas; }

    CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    float scaleFactor = 1; // ConstantPixelSize
    core::Vec2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0.5f;
    int sortingOrder = 0;

    static float ComputeScale(CanvasScaleMode mode, float constantFactor, core::Vec2 reference, float match,
                              core::Vec2 screen);
    // Pixels per canvas unit, as of the last layout.
    float ScaleFactorInUse() const { return scaleInUse; }
    core::Vec2 ScreenSize() const { return screen; }
    // Not inside another UI element.
    bool IsRootCanvas() const;

    void UpdateLayout(core::Vec2 screenPixels);

    // Lays out every canvas of the current runtime now, so rectangles read this frame are up
    // to date (for the screen size the UiSystem knows, or the reference resolution).
    static void ForceUpdateCanvases();
    // Enabled root canvases on active objects of `runtime`, in drawing order.
    static std::vector<Canvas*> RootCanvases(const core::Runtime& runtime);

    void OnEnable() override;
    void OnDisable() override;

private:
    // Both read the elements found by the last layout, so only the UiSystem, which lays out
    // right before, calls them.
    friend class UiSystem;
    void Draw(DrawListBuilder& out) const;
    // The top-most element under a point (screen pixels, y up) that takes the pointer.
    core::SceneObject* Raycast(core::Vec2 screenPixels) const;

    std::unique_ptr<CanvasTree> tree;
    std::unique_ptr<LayoutPass> pass;
    core::Vec2 screen{0.0f};
    float scaleInUse = 1;
    uint64_t enabledSerial = 0;
};

} // namespace lurch::engine::ui
