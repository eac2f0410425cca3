#pragma once
// Paints shapes into an RGBA image with anti-aliased edges: the way every icon and button
// background of the game is made, so no binary art ships. Colours are straight (not
// premultiplied) alpha, composited "over" in float and rounded once at the end.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Shape.h"

namespace lurch::engine::ui {

class VectorPainter {
public:
    VectorPainter(int width, int height);

    void Fill(const Shape& shape, core::Color color);
    // Colour chosen per pixel (pixel centre in image coordinates).
    void Fill(const Shape& shape, const std::function<core::Color(core::Vec2)>& colorAt);
    // Top colour at y0 blending to the bottom colour at y1.
    void FillVerticalGradient(const Shape& shape, core::Color top, core::Color bottom, float y0, float y1);

    int Width() const { return width; }
    int Height() const { return height; }
    core::Color PixelAt(int x, int y) const;
    // Transparent pixels take their neighbours' colour so filtered edges do not darken.
    std::shared_ptr<ImageData> ToImage() const;

private:
    void Blend(int x, int y, core::Color c, float coverage);
    int width, height;
    std::vector<core::Color> pixels;
};

} // namespace lurch::engine::ui
