/*
 * Turns shapes into the vertices, indices and commands of a DrawList. Begin() has to come first
 * for each list, because the y flip and the clip conversion depend on its screen height; the
 * transform and clip set afterwards hold for the shapes that follow. A shape is culled as a whole
 * or appended: vertices, then indices, then AppendCommand(), which extends the last command or
 * starts a new one.
 */
#include "engine/ui/DrawListBuilder.h"

#include <algorithm>
#include <cmath>

namespace lurch::engine::ui {

using core::Color;
using core::Vec2;

namespace {
void ToBytes(Color c, uint8_t (&out)[4]) {
    // Clamped first because a value outside 0 to 255 would wrap in the cast. 0.5 gives 127.5,
    // which rounds to 128.
    auto byte = [](float v) { return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    out[0] = byte(c.r), out[1] = byte(c.g), out[2] = byte(c.b), out[3] = byte(c.a);
}
} // namespace

DrawListBuilder::DrawListBuilder(DrawList& target) : list(target) {}

void DrawListBuilder::Begin(int width, int height) {
    list.Clear();
    list.screenWidth = width;
    list.screenHeight = height;
    screenHeight = float(height);
    // Flips y up to y down: on a screen 1920 high, y = 100 becomes 1820.
    toPixels = {1, 0, 0, -1, 0, screenHeight};
    transform = {};
    SetClip(std::nullopt);
}

void DrawListBuilder::SetClip(const std::optional<Rect>& clipRect) {
    clip = clipRect;
    clipPixels = {};
    if (!clip) return;
    // Whole pixels that the clip covers at least half of, y flipped.
    int x0 = int(std::lround(clip->x)), x1 = int(std::lround(clip->XMax()));
    // The flip swaps the edges, so YMax gives the top row. With height 1920, a clip from y = 100
    // to 300 covers rows 1620 to 1820.
    int y0 = int(std::lround(screenHeight - clip->YMax())), y1 = int(std::lround(screenHeight - clip->y));
    // A clip that covers nothing would read as "no clipping" in a command; Culled() drops
    // everything under it before it gets that far.
    clipPixels = {x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
}

// Tests the bounding box of the points, so a rotated shape may pass though only its box touches
// the clip. Needs at least one point. Shapes that merely touch an edge are kept.
bool DrawListBuilder::Culled(const Vec2* screen, int count) const {
    Vec2 mn = screen[0], mx = screen[0];
    for (int i = 1; i < count; ++i) mn = glm::min(mn, screen[i]), mx = glm::max(mx, screen[i]);
    if (mx.x < 0 || mx.y < 0 || mn.x > float(list.screenWidth) || mn.y > screenHeight) return true;
    if (!clip) return false;
    if (clipPixels.width <= 0 || clipPixels.height <= 0) return true;
    // screen[] is y down here; the clip is y up.
    float top = screenHeight - clip->YMax(), bottom = screenHeight - clip->y;
    return mx.x < clip->x || mn.x > clip->XMax() || mx.y < top || mn.y > bottom;
}

UiVertex DrawListBuilder::Vertex(Vec2 p, Vec2 uv, const uint8_t (&rgba)[4]) const {
    return UiVertex{p.x, p.y, uv.x, uv.y, rgba[0], rgba[1], rgba[2], rgba[3]};
}

void DrawListBuilder::AppendCommand(const UiTexture& texture, uint32_t indexCount) {
    // Counts back from the end, so the shape's indices must already be in the list.
    uint32_t offset = uint32_t(list.indices.size()) - indexCount;
    if (!list.commands.empty()) {
        DrawCommand& last = list.commands.back();
        bool sameClip = last.clip.x == clipPixels.x && last.clip.y == clipPixels.y &&
                        last.clip.width == clipPixels.width && last.clip.height == clipPixels.height;
        // Only the last command may grow; joining an earlier one would change which shape is
        // painted on top. Two quads in a row with the same texture and clip become one command of
        // 12 indices.
        if (last.image == texture.image && last.externalTexture == texture.external && sameClip &&
            last.indexOffset + last.indexCount == offset) {
            last.indexCount += indexCount;
            return;
        }
    }
    DrawCommand command;
    command.image = texture.image;
    command.externalTexture = texture.external;
    command.indexOffset = offset;
    command.indexCount = indexCount;
    command.clip = clipPixels;
    list.commands.push_back(std::move(command));
}

void DrawListBuilder::Quad(const Vec2 (&pos)[4], const Vec2 (&uv)[4], Color color, const UiTexture& texture) {
    Fan(pos, uv, 4, color, texture);
}

void DrawListBuilder::RectQuad(const Rect& r, Vec2 uvMin, Vec2 uvMax, Color color, const UiTexture& texture) {
    if (r.width <= 0 || r.height <= 0) return;
    // Corners run from low x, low y by way of high y, so uvMin lands on the low-y corner, which is
    // the lower one on screen when the transform is upright.
    const Vec2 pos[4] = {{r.x, r.y}, {r.x, r.YMax()}, {r.XMax(), r.YMax()}, {r.XMax(), r.y}};
    const Vec2 uv[4] = {{uvMin.x, uvMin.y}, {uvMin.x, uvMax.y}, {uvMax.x, uvMax.y}, {uvMax.x, uvMin.y}};
    Fan(pos, uv, 4, color, texture);
}

void DrawListBuilder::ScreenQuad(Vec2 topLeft, Vec2 bottomRight, Vec2 uvTopLeft, Vec2 uvBottomRight, Color color,
                                 const UiTexture& texture) {
    // These points are already pixels with y down, so neither the transform nor the flip applies,
    // but the clip still does. The corner order matches RectQuad(): bottom left, top left, top
    // right, bottom right.
    const Vec2 screen[4] = {{topLeft.x, bottomRight.y}, topLeft, {bottomRight.x, topLeft.y}, bottomRight};
    if (color.a <= 0 || Culled(screen, 4)) return;
    uint8_t rgba[4];
    ToBytes(color, rgba);
    uint32_t base = uint32_t(list.vertices.size());
    list.vertices.push_back(Vertex(screen[0], {uvTopLeft.x, uvBottomRight.y}, rgba));
    list.vertices.push_back(Vertex(screen[1], uvTopLeft, rgba));
    list.vertices.push_back(Vertex(screen[2], {uvBottomRight.x, uvTopLeft.y}, rgba));
    list.vertices.push_back(Vertex(screen[3], uvBottomRight, rgba));
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) list.indices.push_back(base + i);
    AppendCommand(texture, 6);
}

// The triangles all share the first point, so the points must go round a convex outline in order.
// Fewer than three draw nothing, and those past MAX_POINTS are left out.
void DrawListBuilder::Fan(const Vec2* pos, const Vec2* uv, int count, Color color, const UiTexture& texture) {
    if (count < 3 || color.a <= 0) return;
    constexpr int MAX_POINTS = 16;
    Vec2 screen[MAX_POINTS];
    count = std::min(count, MAX_POINTS);
    // Applies right to left: local units to y-up pixels first, then the flip to y down.
    Affine2 full = toPixels * transform;
    for (int i = 0; i < count; ++i) screen[i] = full.Apply(pos[i]);
    if (Culled(screen, count)) return;
    uint8_t rgba[4];
    ToBytes(color, rgba);
    // Taken before the vertices are added, since indices count from the start of the whole list.
    uint32_t base = uint32_t(list.vertices.size());
    for (int i = 0; i < count; ++i) list.vertices.push_back(Vertex(screen[i], uv[i], rgba));
    // Five points give triangles 0-1-2, 0-2-3 and 0-3-4, which are the (5 - 2) * 3 = 9 indices
    // reported below.
    for (int i = 1; i + 1 < count; ++i) {
        list.indices.push_back(base);
        list.indices.push_back(base + uint32_t(i));
        list.indices.push_back(base + uint32_t(i + 1));
    }
    AppendCommand(texture, uint32_t(count - 2) * 3);
}

} // namespace lurch::engine::ui
