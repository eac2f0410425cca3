#include "engine/render/RenderTexture.h"

#include <algorithm>
#include <unordered_map>

#include "engine/render/detail/AssetId.h"

namespace lurch::engine::render {

namespace {
// Ids the UI names in draw commands lead back here; the main thread owns all of them.
std::unordered_map<uint32_t, RenderTexture*>& Live() {
    // Never destroyed: textures held in statics may outlive any static map.
    static auto* live = new std::unordered_map<uint32_t, RenderTexture*>;
    return *live;
}
} // namespace

RenderTexture::~RenderTexture() { Live().erase(id); }

RenderTexture* RenderTexture::FindById(uint32_t textureId) {
    auto it = Live().find(textureId);
    return it != Live().end() ? it->second : nullptr;
}

RenderTexture::RenderTexture(int w, int h, std::string textureName)
    : name(std::move(textureName)), width(std::clamp(w, 1, MAX_SIZE)), height(std::clamp(h, 1, MAX_SIZE)),
      id(uint32_t(detail::NextAssetId())) {
    Live()[id] = this;
}

void RenderTexture::Resize(int newWidth, int newHeight) {
    newWidth = std::clamp(newWidth, 1, MAX_SIZE);
    newHeight = std::clamp(newHeight, 1, MAX_SIZE);
    if (newWidth == width && newHeight == height) return;
    width = newWidth;
    height = newHeight;
    ++version;
}

} // namespace lurch::engine::render
