#pragma once
// A picture on the GPU that a camera renders into (skin preview tiles) and the UI shows through
// a draw command's `externalTexture` = Id(). Sampled like a CPU image: v = 0 is the top row.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Codec.h"

namespace lurch::engine::render {

class RenderTexture {
public:
    static constexpr int MAX_SIZE = 8192;

    // Sizes are clamped to 1..MAX_SIZE. Colour is RGBA8; a depth buffer comes with it.
    RenderTexture(int width, int height, std::string textureName = {});
    ~RenderTexture();
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;
    // The live render texture with that id, or null.
    static RenderTexture* FindById(uint32_t id);

    std::string name;

    int Width() const { return width; }
    int Height() const { return height; }
    void Resize(int newWidth, int newHeight);

    uint32_t Id() const { return id; }
    uint64_t Version() const { return version; }

private:
    int width;
    int height;
    uint32_t id;
    uint64_t version = 1;
};

} // namespace lurch::engine::render

namespace lurch::engine::core {
// Render textures in data: a registered name, or {"width": 256, "height": 256}.
template <> struct Codec<std::shared_ptr<render::RenderTexture>> {
    static std::string Name() { return "render texture"; }
    static bool Read(std::shared_ptr<render::RenderTexture>& out, const Value& v, ReadContext& c);
    static Value Write(const std::shared_ptr<render::RenderTexture>& in, WriteContext& c);
};
} // namespace lurch::engine::core
