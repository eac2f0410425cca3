/*
 * Keeps a float RGBA canvas that starts fully transparent and paints shapes on it from their
 * signed distance. The plain colour and gradient fills both end in the Fill that takes a colour
 * function, which turns distance into coverage and hands touched pixels to Blend. Later fills lie
 * over earlier ones, so call order matters. ToImage works on a copy, so painting can go on after
 * it.
 */
#include "engine/ui/VectorPainter.h"

#include <algorithm>
#include <cmath>

namespace lurch::engine::ui {

using core::Color;
using core::Vec2;

// Sizes below 1 become 1, so the buffer is never empty. Its length reads the members width and
// height, which must stay declared before pixels.
VectorPainter::VectorPainter(int w, int h)
    : width(std::max(w, 1)), height(std::max(h, 1)), pixels(size_t(width) * size_t(height), Color{0, 0, 0, 0}) {}

// Has no bounds check: x and y must already be clipped to the image, as Fill does.
void VectorPainter::Blend(int x, int y, Color c, float coverage) {
    float sa = c.a * coverage;
    if (sa <= 0) return;
    Color& d = pixels[size_t(y) * size_t(width) + size_t(x)];
    float outA = sa + d.a * (1 - sa);
    if (outA <= 0) return;
    // Opaque white at half coverage over opaque black: sa 0.5, keep 0.5, outA 1, giving grey 0.5.
    // Over an empty pixel keep is 0, and dividing by outA leaves pure white at alpha 0.5.
    float keep = d.a * (1 - sa);
    d.r = (c.r * sa + d.r * keep) / outA;
    d.g = (c.g * sa + d.g * keep) / outA;
    d.b = (c.b * sa + d.b * keep) / outA;
    d.a = outA;
}

void VectorPainter::Fill(const Shape& shape, const std::function<Color(Vec2)>& colorAt) {
    const Rect& b = shape.Bounds();
    int x0 = std::max(0, int(std::floor(b.x)) - 1), y0 = std::max(0, int(std::floor(b.y)) - 1);
    int x1 = std::min(width, int(std::ceil(b.XMax())) + 1), y1 = std::min(height, int(std::ceil(b.YMax())) + 1);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            Vec2 p(float(x) + 0.5f, float(y) + 0.5f);
            // The edge fades across one pixel: distance -0.5 gives 1, 0 gives 0.5 and 0.5 gives 0.
            float coverage = std::clamp(0.5f - shape.Distance(p), 0.0f, 1.0f);
            if (coverage > 0) Blend(x, y, colorAt(p), coverage);
        }
}

void VectorPainter::Fill(const Shape& shape, Color color) {
    Fill(shape, [color](Vec2) { return color; });
}

void VectorPainter::FillVerticalGradient(const Shape& shape, Color top, Color bottom, float y0, float y1) {
    Fill(shape, [=](Vec2 p) {
        // Without a positive span there is nothing to divide by, and the whole shape takes the top
        // colour.
        float t = y1 > y0 ? std::clamp((p.y - y0) / (y1 - y0), 0.0f, 1.0f) : 0.0f;
        return Color{top.r + (bottom.r - top.r) * t, top.g + (bottom.g - top.g) * t, top.b + (bottom.b - top.b) * t,
                     top.a + (bottom.a - top.a) * t};
    });
}

Color VectorPainter::PixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
    return pixels[size_t(y) * size_t(width) + size_t(x)];
}

std::shared_ptr<ImageData> VectorPainter::ToImage() const {
    std::vector<Color> bled = pixels;
    // Two rounds of colour bleeding cover the texels a bilinear tap can reach.
    for (int round = 0; round < 2; ++round) {
        // Writing to a copy keeps a round to one texel of spread, whatever the scan order.
        std::vector<Color> next = bled;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                if (bled[size_t(y) * size_t(width) + size_t(x)].a > 0) continue;
                float r = 0, g = 0, bl = 0, weight = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
                        const Color& n = bled[size_t(ny) * size_t(width) + size_t(nx)];
                        // A colour bled in by the round before still has alpha 0 and counts half
                        // as much as a painted one.
                        float w = n.a > 0 ? 1.0f : (n.r + n.g + n.b > 0 ? 0.5f : 0.0f);
                        r += n.r * w, g += n.g * w, bl += n.b * w, weight += w;
                    }
                if (weight > 0) next[size_t(y) * size_t(width) + size_t(x)] = Color{r / weight, g / weight, bl / weight, 0};
            }
        bled.swap(next);
    }
    auto image = std::make_shared<ImageData>();
    image->width = width;
    image->height = height;
    image->rgba.resize(size_t(width) * size_t(height) * 4);
    auto byte = [](float v) { return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    for (size_t i = 0; i < bled.size(); ++i) {
        image->rgba[i * 4 + 0] = byte(bled[i].r);
        image->rgba[i * 4 + 1] = byte(bled[i].g);
        image->rgba[i * 4 + 2] = byte(bled[i].b);
        image->rgba[i * 4 + 3] = byte(bled[i].a);
    }
    return image;
}

} // namespace lurch::engine::ui
