#pragma once
// GPU copies of CPU assets: uploaded on first use, again when the asset's version changes, and
// freed once the asset is gone (Sweep). Keyed by asset ids, never by address.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/render/detail/GlTarget.h"

namespace lurch::engine::ui {
struct ImageData;
}

namespace lurch::engine::render {
class Mesh;
class RenderTexture;
class Texture;
} // namespace lurch::engine::render

namespace lurch::engine::render::detail {

struct GpuMesh {
    unsigned vao = 0;
    unsigned vbo = 0;
    unsigned ibo = 0;
    uint64_t version = 0;
    bool valid = false;
    std::weak_ptr<const Mesh> source;
};

class GpuCache {
public:
    GpuCache() = default;
    ~GpuCache() { Release(); }
    GpuCache(const GpuCache&) = delete;
    GpuCache& operator=(const GpuCache&) = delete;

    // Null for a mesh that fails validation (logged once per version).
    const GpuMesh* MeshFor(const std::shared_ptr<Mesh>& mesh);
    unsigned TextureFor(const Texture& texture);
    unsigned WhiteTexture();
    // Created (cleared to transparent) or resized to match the texture.
    GlTarget* TargetFor(const RenderTexture& texture);
    // Zero for an image whose pixels do not match its size (logged once per version).
    // `alphaOnly`: the texture has one channel, to be read as alpha over white.
    unsigned UiImageFor(const std::shared_ptr<const ui::ImageData>& image, bool& alphaOnly);
    // A UI draw command's externalTexture: a render texture or a texture by id; 0 if neither.
    unsigned External(uint32_t id);

    void Sweep();
    void Release();

private:
    struct GpuTexture {
        unsigned texture = 0;
        uint64_t version = 0;
    };
    struct GpuRenderTexture {
        std::unique_ptr<GlTarget> target;
        uint64_t version = 0;
    };
    struct GpuUiImage {
        std::weak_ptr<const ui::ImageData> source;
        unsigned texture = 0;
        uint64_t version = 0;
        bool valid = false;
        bool alphaOnly = false;
    };

    bool Upload(GpuMesh& gpu, const Mesh& mesh);

    std::unordered_map<uint64_t, GpuMesh> meshes;
    std::unordered_map<uint32_t, GpuTexture> textures;
    std::unordered_map<uint32_t, GpuRenderTexture> renderTextures;
    std::unordered_map<const ui::ImageData*, GpuUiImage> uiImages;
    unsigned white = 0;
};

} // namespace lurch::engine::render::detail
