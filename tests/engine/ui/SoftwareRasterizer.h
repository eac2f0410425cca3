#pragma once
// Draws a DrawList into an RGBA picture on the CPU, the way the GPU renderer would: textured
// triangles with bilinear filtering, vertex colours, straight-alpha blending, scissor clips.
// It lets the tests look at what the canvas produces without a GPU.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/DrawList.h"

namespace lurch::engine::ui::test {

class SoftwareRasterizer {
public:
    SoftwareRasterizer(int width, int height, core::Color background);
    void Draw(const DrawList& list);
    core::Color At(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
    bool WritePng(const std::string& path) const;
    // A part of the picture enlarged `zoom` times (whole pixels), to look at edges.
    bool WritePngDetail(const std::string& path, int x, int y, int w, int h, int zoom) const;
    int Width() const { return width; }
    int Height() const { return height; }

private:
    core::Color Sample(const ImageData& image, core::Vec2 uv) const;
    void Triangle(const UiVertex& a, const UiVertex& b, const UiVertex& c, const DrawCommand& command);
    int width, height;
    std::vector<core::Color> pixels;
};

} // namespace lurch::engine::ui::test
