#pragma once
// An RGBA8 image on the CPU for materials (rows top to bottom). The renderer uploads it on
// first use and again whenever its version changes.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Codec.h"
#include "engine/core/Math.h"

namespace lurch::engine::render {

enum class FilterMode { Point, Bilinear };
enum class WrapMode { Repeat, Clamp };

class Texture {
public:
    // Pixels of the wrong size are replaced by white (and logged).
    Texture(int width, int height, std::vector<uint8_t> rgba = {}, std::string textureName = {});
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    static std::shared_ptr<Texture> Solid(const core::Color& color);
    // The live texture with that id, or null.
    static Texture* FindById(uint32_t id);

    std::string name;
    FilterMode filter = FilterMode::Bilinear;
    WrapMode wrap = WrapMode::Repeat;
    bool mipmaps = true;

    int Width() const { return width; }
    int Height() const { return height; }
    const std::vector<uint8_t>& Pixels() const { return pixels; }
    // False (and nothing changes) when the size does not match width × height × 4.
    bool SetPixels(std::vector<uint8_t> rgba);
    void SetPixel(int x, int y, const core::Color& color);
    // After SetPixel calls: upload again.
    void MarkChanged() { ++version; }

    // The id a UI draw command names in `externalTexture`.
    uint32_t Id() const { return id; }
    uint64_t Version() const { return version; }

private:
    int width;
    int height;
    std::vector<uint8_t> pixels;
    uint32_t id;
    uint64_t version = 1;
};

} // namespace lurch::engine::render

namespace lurch::engine::core {
// Textures in data: the name they were registered under (RenderAssets).
template <> struct Codec<std::shared_ptr<render::Texture>> {
    static std::string Name() { return "texture"; }
    static bool Read(std::shared_ptr<render::Texture>& out, const Value& v, ReadContext& c);
    static Value Write(const std::shared_ptr<render::Texture>& in, WriteContext& c);
};
} // namespace lurch::engine::core
