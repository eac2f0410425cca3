/*
 * Blends indexed triangles into a float RGBA buffer and saves it as PNG. Draw takes commands and
 * triangles in list order, which matters because a later triangle blends over what is already
 * there. For the pixel centres a triangle owns, Triangle mixes the vertex colours, multiplies in a
 * texel from Sample when the command has an image, and blends into the pixels that At and the PNG
 * writers read. Row 0 of the buffer is the first row handed to the PNG writer.
 */
#include "tests/engine/ui/SoftwareRasterizer.h"

#include <algorithm>
#include <cmath>

#include <stb_image_write.h>

namespace lurch::engine::ui::test {

using core::Color;
using core::Vec2;

SoftwareRasterizer::SoftwareRasterizer(int w, int h, Color background)
    : width(w), height(h), pixels(size_t(w) * size_t(h), background) {}

Color SoftwareRasterizer::Sample(const ImageData& image, Vec2 uv) const {
    // Texel centres at half-pixel offsets, clamped at the edges, like GL_LINEAR + CLAMP_TO_EDGE.
    float fx = uv.x * float(image.width) - 0.5f, fy = uv.y * float(image.height) - 0.5f;
    // Rounding must go down, not towards zero: at u = 0, fx is -0.5, so x0 = -1 and tx = 0.5, and
    // the clamp turns both neighbours into texel 0. In a row of 4 texels, u = 0.5 gives fx = 1.5,
    // an even mix of texels 1 and 2.
    int x0 = int(std::floor(fx)), y0 = int(std::floor(fy));
    float tx = fx - float(x0), ty = fy - float(y0);
    auto texel = [&](int x, int y) {
        x = std::clamp(x, 0, image.width - 1);
        y = std::clamp(y, 0, image.height - 1);
        size_t i = size_t(y) * size_t(image.width) + size_t(x);
        // These images hold one byte per texel, so the index is not multiplied by 4; white leaves
        // the colour to the vertices.
        if (image.alphaOnly) return Color{1, 1, 1, float(image.rgba[i]) / 255.0f};
        return Color{float(image.rgba[i * 4]) / 255.0f, float(image.rgba[i * 4 + 1]) / 255.0f,
                     float(image.rgba[i * 4 + 2]) / 255.0f, float(image.rgba[i * 4 + 3]) / 255.0f};
    };
    auto mix = [](Color p, Color q, float t) {
        return Color{p.r + (q.r - p.r) * t, p.g + (q.g - p.g) * t, p.b + (q.b - p.b) * t, p.a + (q.a - p.a) * t};
    };
    return mix(mix(texel(x0, y0), texel(x0 + 1, y0), tx), mix(texel(x0, y0 + 1), texel(x0 + 1, y0 + 1), tx), ty);
}

void SoftwareRasterizer::Triangle(const UiVertex& a, const UiVertex& b, const UiVertex& c, const DrawCommand& cmd) {
    // Twice the signed area. Its sign tells the winding, and both windings are drawn; near-zero
    // areas leave early because the weights below divide by it.
    float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    if (std::abs(area) < 1e-9f) return;
    int x0 = std::max(0, int(std::floor(std::min({a.x, b.x, c.x}))));
    // Upper bounds are exclusive: corners from x = 1.2 to 3.7 visit columns 1 to 3.
    int x1 = std::min(width, int(std::ceil(std::max({a.x, b.x, c.x}))));
    int y0 = std::max(0, int(std::floor(std::min({a.y, b.y, c.y}))));
    int y1 = std::min(height, int(std::ceil(std::max({a.y, b.y, c.y}))));
    if (cmd.clip.width > 0) { // width 0: no clipping
        x0 = std::max(x0, cmd.clip.x), x1 = std::min(x1, cmd.clip.x + cmd.clip.width);
        y0 = std::max(y0, cmd.clip.y), y1 = std::min(y1, cmd.clip.y + cmd.clip.height);
    }
    // A pixel centre on an edge shared by two triangles belongs to one of them only (top-left
    // rule), so translucent quads do not blend twice along their diagonal.
    float sign = area > 0 ? 1.0f : -1.0f;
    // Multiplying by sign makes both windings look alike. Two triangles on either side of an edge
    // then walk it in opposite directions, so where e is exactly 0 one of them accepts the pixel
    // and the other refuses it.
    auto owns = [sign](const UiVertex& p, const UiVertex& q, float e) {
        if (e != 0) return e * sign > 0;
        float dx = (q.x - p.x) * sign, dy = (q.y - p.y) * sign;
        return dy < 0 || (dy == 0 && dx > 0);
    };
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            float px = float(x) + 0.5f, py = float(y) + 0.5f;
            float e0 = (b.x - px) * (c.y - py) - (b.y - py) * (c.x - px);
            float e1 = (c.x - px) * (a.y - py) - (c.y - py) * (a.x - px);
            float e2 = (a.x - px) * (b.y - py) - (a.y - py) * (b.x - px);
            if (!owns(b, c, e0) || !owns(c, a, e1) || !owns(a, b, e2)) continue;
            // e0 comes from the edge opposite a, so it weighs a; w2 takes the rest to make the
            // weights sum to 1.
            float w0 = e0 / area, w1 = e1 / area, w2 = 1 - w0 - w1;
            Color vc{(w0 * a.r + w1 * b.r + w2 * c.r) / 255.0f, (w0 * a.g + w1 * b.g + w2 * c.g) / 255.0f,
                     (w0 * a.b + w1 * b.b + w2 * c.b) / 255.0f, (w0 * a.a + w1 * b.a + w2 * c.a) / 255.0f};
            Color tex{1, 1, 1, 1};
            if (cmd.image) tex = Sample(*cmd.image, {w0 * a.u + w1 * b.u + w2 * c.u, w0 * a.v + w1 * b.v + w2 * c.v});
            Color src{vc.r * tex.r, vc.g * tex.g, vc.b * tex.b, vc.a * tex.a};
            Color& dst = pixels[size_t(y) * size_t(width) + size_t(x)];
            // Half-transparent red over opaque white leaves (1, 0.5, 0.5) with alpha 0.5 + 0.5 =
            // 1.
            float keep = 1 - src.a;
            dst = {src.r * src.a + dst.r * keep, src.g * src.a + dst.g * keep, src.b * src.a + dst.b * keep,
                   src.a + dst.a * keep};
        }
}

// Indices left over after the last whole triangle are skipped: a count of 7 draws two triangles.
void SoftwareRasterizer::Draw(const DrawList& list) {
    for (const DrawCommand& cmd : list.commands)
        for (uint32_t i = cmd.indexOffset; i + 2 < cmd.indexOffset + cmd.indexCount; i += 3)
            Triangle(list.vertices[list.indices[i]], list.vertices[list.indices[i + 1]],
                     list.vertices[list.indices[i + 2]], cmd);
}

bool SoftwareRasterizer::WritePngDetail(const std::string& path, int x0, int y0, int w, int h, int zoom) const {
    SoftwareRasterizer detail(w * zoom, h * zoom, {0, 0, 0, 1});
    for (int y = 0; y < h * zoom; ++y)
        for (int x = 0; x < w * zoom; ++x) {
            // Integer division repeats source pixels: with x0 = 10 and zoom 4, output columns 0 to
            // 3 show column 10 and 4 to 7 show column 11. Places outside the picture repeat its
            // border pixels.
            int sx = std::clamp(x0 + x / zoom, 0, width - 1), sy = std::clamp(y0 + y / zoom, 0, height - 1);
            detail.pixels[size_t(y) * size_t(detail.width) + size_t(x)] = At(sx, sy);
        }
    return detail.WritePng(path);
}

bool SoftwareRasterizer::WritePng(const std::string& path) const {
    std::vector<uint8_t> bytes(pixels.size() * 4);
    for (size_t i = 0; i < pixels.size(); ++i) {
        const Color& p = pixels[i];
        bytes[i * 4 + 0] = uint8_t(std::lround(std::clamp(p.r, 0.0f, 1.0f) * 255));
        bytes[i * 4 + 1] = uint8_t(std::lround(std::clamp(p.g, 0.0f, 1.0f) * 255));
        bytes[i * 4 + 2] = uint8_t(std::lround(std::clamp(p.b, 0.0f, 1.0f) * 255));
        // The blended alpha is dropped, so the file is opaque whatever the background's alpha was.
        bytes[i * 4 + 3] = 255;
    }
    return stbi_write_png(path.c_str(), width, height, 4, bytes.data(), width * 4) != 0;
}

} // namespace lurch::engine::ui::test
