/*
 * Holds a screen size of at least 1 by 1 and answers a request for pixels with an error.
 */
#include "engine/render/NullRenderer.h"

#include <algorithm>

namespace lurch::engine::render {

// The lower limit lets a projection divide width by height without meeting zero.
NullRenderer::NullRenderer(core::Runtime& runtime, int width, int height)
    : Renderer(runtime), screenWidth(std::max(width, 1)), screenHeight(std::max(height, 1)) {}

void NullRenderer::ScreenSize(int& width, int& height) const {
    width = screenWidth;
    height = screenHeight;
}

void NullRenderer::SetScreenSize(int width, int height) {
    screenWidth = std::max(width, 1);
    screenHeight = std::max(height, 1);
}

// Clears `out` first, so the caller is not left with an older image beside the error.
bool NullRenderer::ReadPixels(Image& out, std::string& error, const RenderTexture*) {
    out = Image{};
    error = "the headless renderer draws no pixels";
    return false;
}

} // namespace lurch::engine::render
