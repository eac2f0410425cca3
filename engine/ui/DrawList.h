#pragma once
// What the canvas hands the renderer each frame: indexed, textured, coloured triangles in
// screen pixels (origin top-left, y down), grouped into commands that share a texture and a
// clip rectangle. The canvas owns CPU images (sprites drawn in code, the glyph atlas); the
// renderer uploads each one when its version changes and keeps the GPU copy while it lives.
#include <cstdint>
#include <memory>
#include <vector>

namespace lurch::engine::ui {

struct UiVertex {
    float x = 0, y = 0; // pixels
    float u = 0, v = 0;
    uint8_t r = 255, g = 255, b = 255, a = 255;
};

// RGBA8, rows top to bottom. Bump `version` after changing the pixels.
struct ImageData {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
    uint64_t version = 1;
    // Single-channel images (the glyph atlas) are sampled as white with this alpha.
    bool alphaOnly = false;
};

struct ClipRect {
    int x = 0, y = 0, width = 0, height = 0; // width 0: no clipping
};

struct DrawCommand {
    // One of the two, or neither for plain colour.
    std::shared_ptr<const ImageData> image;
    uint32_t externalTexture = 0; // a renderer texture id, e.g. a camera's render target
    uint32_t indexOffset = 0;
    uint32_t indexCount = 0;
    ClipRect clip;
};

struct DrawList {
    int screenWidth = 0;
    int screenHeight = 0;
    std::vector<UiVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<DrawCommand> commands;
    void Clear() {
        vertices.clear();
        indices.clear();
        commands.clear();
    }
};

} // namespace lurch::engine::ui
