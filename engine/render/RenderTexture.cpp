#include "engine/render/RenderTexture.h"

#include <algorithm>

#include "engine/render/detail/AssetId.h"

namespace lurch::engine::render {

RenderTexture::RenderTexture(int w, int h, bool withDepth, std::string textureName)
    : name(std::move(textureName)), width(std::clamp(w, 1, MAX_SIZE)), height(std::clamp(h, 1, MAX_SIZE)),
      depth(withDepth), id(uint32_t(detail::NextAssetId())) {}

void RenderTexture::Resize(int newWidth, int newHeight) {
    newWidth = std::clamp(newWidth, 1, MAX_SIZE);
    newHeight = std::clamp(newHeight, 1, MAX_SIZE);
    if (newWidth == width && newHeight == height) return;
    width = newWidth;
    height = newHeight;
    ++version;
}

} // namespace lurch::engine::render
