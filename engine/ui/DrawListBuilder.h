#pragma once
// Fills a DrawList: takes geometry in an element's own space (y up), maps it to screen pixels
// (y down, as the renderer wants), drops what lies outside the clip, and appends to the last
// command while texture and clip stay the same, so a screen of sprites costs few draw calls.
#include <optional>

#include "engine/core/Math.h"
#include "engine/ui/Affine2.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiTexture.h"

namespace lurch::engine::ui {

class DrawListBuilder {
public:
    explicit DrawListBuilder(DrawList& list);

    void Begin(int width, int height);
    // Own space of the element being drawn to screen pixels (y up).
    void SetTransform(const Affine2& localToScreen) { transform = localToScreen; }
    const Affine2& Transform() const { return transform; }
    // Screen pixels, y up; nullopt draws unclipped.
    void SetClip(const std::optional<Rect>& clipPixels);

    // Corners counter-clockwise from the lower-left, in the element's space.
    void Quad(const core::Vec2 (&pos)[4], const core::Vec2 (&uv)[4], core::Color color, const UiTexture& texture);
    // An axis-aligned rectangle with a matching texture rectangle (uvMin at the rect's
    // lower-left corner, uvMax at its upper-right).
    void RectQuad(const Rect& r, core::Vec2 uvMin, core::Vec2 uvMax, core::Color color, const UiTexture& texture);
    // A quad given straight in screen pixels, y down (text snapped to the pixel grid).
    void ScreenQuad(core::Vec2 topLeft, core::Vec2 bottomRight, core::Vec2 uvTopLeft, core::Vec2 uvBottomRight,
                    core::Color color, const UiTexture& texture);
    // A convex polygon as a fan around its first point, in the element's space.
    void Fan(const core::Vec2* pos, const core::Vec2* uv, int count, core::Color color, const UiTexture& texture);

    DrawList& List() { return list; }

private:
    bool Culled(const core::Vec2* screen, int count) const;
    void AppendCommand(const UiTexture& texture, uint32_t indexCount);
    UiVertex Vertex(core::Vec2 screenYDown, core::Vec2 uv, const uint8_t (&rgba)[4]) const;

    DrawList& list;
    Affine2 transform;
    Affine2 toPixels; // y up -> y down
    std::optional<Rect> clip;
    ClipRect clipPixels;
    float screenHeight = 0;
};

} // namespace lurch::engine::ui
