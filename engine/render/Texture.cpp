/*
 * Keeps RGBA images in CPU memory and a registry that leads from an id to the live texture. The
 * constructor takes a fresh id and enters the object, the destructor removes it, and FindById
 * looks it up, so an outdated id gives null instead of a dangling pointer. Successful edits raise
 * the version.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/render/detail/AssetId.h"

namespace lurch::engine::render {

namespace {
// Ids the UI names in draw commands lead back here; the main thread owns all of them.
std::unordered_map<uint32_t, Texture*>& Live() {
    // Never destroyed: textures held in statics may outlive any static map.
    static auto* live = new std::unordered_map<uint32_t, Texture*>;
    return *live;
}
} // namespace

Texture::~Texture() { Live().erase(id); }

Texture* Texture::FindById(uint32_t textureId) {
    auto it = Live().find(textureId);
    return it != Live().end() ? it->second : nullptr;
}

namespace {
// Clamps first, then rounds to nearest: 0.5 becomes 127.5 + 0.5 = 128.
uint8_t ToByte(float v) { return uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
} // namespace

Texture::Texture(int w, int h, std::vector<uint8_t> rgba, std::string textureName)
    : name(std::move(textureName)), width(std::max(1, w)), height(std::max(1, h)),
      id(uint32_t(detail::NextAssetId())) {
    const size_t expected = size_t(width) * size_t(height) * 4;
    if (rgba.size() != expected) {
        // Empty data is the ordinary request for a white texture, as in Solid, so only other sizes
        // are logged.
        if (!rgba.empty())
            core::Log::Error("Texture '" + name + "': " + std::to_string(rgba.size()) + " bytes for " +
                             std::to_string(width) + "x" + std::to_string(height) + " RGBA pixels; using white");
        rgba.assign(expected, 255);
    }
    pixels = std::move(rgba);
    Live()[id] = this;
}

std::shared_ptr<Texture> Texture::Solid(const core::Color& color) {
    auto texture = std::make_shared<Texture>(1, 1);
    texture->SetPixel(0, 0, color);
    return texture;
}

bool Texture::SetPixels(std::vector<uint8_t> rgba) {
    if (rgba.size() != pixels.size()) return false;
    pixels = std::move(rgba);
    ++version;
    return true;
}

// Coordinates outside the image are ignored and leave the version alone.
void Texture::SetPixel(int x, int y, const core::Color& color) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    // In an image 4 wide, pixel (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
    uint8_t* p = &pixels[(size_t(y) * size_t(width) + size_t(x)) * 4];
    p[0] = ToByte(color.r);
    p[1] = ToByte(color.g);
    p[2] = ToByte(color.b);
    p[3] = ToByte(color.a);
    ++version;
}

} // namespace lurch::engine::render
