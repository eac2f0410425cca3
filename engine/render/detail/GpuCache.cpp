/*
 * Mirrors meshes, textures, render textures and UI images into GL objects. Each asset lookup finds
 * or adds a map entry, compares its stored version with the asset's, and uploads again when they
 * differ. Meshes and UI images also remember whether their content was usable, so a rejected one
 * stays rejected until its version changes. Sweep drops the entries whose asset is gone and
 * Release drops everything; both make GL calls, so the context has to be current for them as for
 * the uploads.
 */
#include "engine/render/detail/GpuCache.h"

#include <epoxy/gl.h>

#include <cstddef>
#include <cstring>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "engine/ui/DrawList.h"

namespace lurch::engine::render::detail {

namespace {

// The interleaved layout of the vertex buffer; a change here needs matching Attribute calls at the
// end of Upload.
struct Vertex {
    float position[3];
    float normal[3];
    float uv[2];
    uint8_t color[4];
    float bone;
};
// 12 + 12 + 8 + 4 + 4 bytes: no padding between the fields.
static_assert(sizeof(Vertex) == 40);

// Clamps, then rounds to nearest: 0.5 gives 127.5 + 0.5 = 128, and 1 gives 255.5, cut to 255.
uint8_t ToByte(float v) { return uint8_t((v < 0 ? 0 : v > 1 ? 1 : v) * 255.0f + 0.5f); }

// `offset` is in bytes from the start of the buffer bound to GL_ARRAY_BUFFER. GL records the
// setting in the bound vertex array, so both must be bound first.
void Attribute(GLuint index, GLint size, GLenum type, GLboolean normalized, size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, size, type, normalized, sizeof(Vertex), reinterpret_cast<const void*>(offset));
}

} // namespace

// A mesh that fails validation returns before any GL call. Buffers from an earlier version then
// stay allocated but are not drawn, as MeshFor marks the entry invalid.
bool GpuCache::Upload(GpuMesh& gpu, const Mesh& mesh) {
    std::string error;
    if (!mesh.Validate(error)) {
        core::Log::Error("Renderer: mesh '" + mesh.name + "' is not drawn: " + error);
        return false;
    }
    std::vector<core::Vec3> smooth;
    const std::vector<core::Vec3>* normals = &mesh.normals;
    if (mesh.normals.empty()) {
        // The normals are worked out on a copy, so the caller's mesh keeps its empty list.
        Mesh copy(mesh);
        copy.RecalculateNormals();
        smooth = std::move(copy.normals);
        normals = &smooth;
    }
    std::vector<Vertex> vertices(mesh.positions.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        Vertex& v = vertices[i];
        // Copies raw bytes, which relies on Vec3 being three packed floats.
        std::memcpy(v.position, &mesh.positions[i], sizeof v.position);
        std::memcpy(v.normal, &(*normals)[i], sizeof v.normal);
        const core::Vec2 uv = mesh.uvs.empty() ? core::Vec2(0.0f) : mesh.uvs[i];
        v.uv[0] = uv.x;
        v.uv[1] = uv.y;
        // Optional streams get neutral values: uv 0, white, bone 0. The buffer layout is thus the
        // same for every mesh.
        const core::Color c = mesh.colors.empty() ? core::Color{1, 1, 1, 1} : mesh.colors[i];
        v.color[0] = ToByte(c.r);
        v.color[1] = ToByte(c.g);
        v.color[2] = ToByte(c.b);
        v.color[3] = ToByte(c.a);
        v.bone = mesh.boneIndices.empty() ? 0.0f : float(mesh.boneIndices[i]);
    }
    // The names are made once; a later version of the mesh refills the same buffers.
    if (!gpu.vao) {
        glGenVertexArrays(1, &gpu.vao);
        glGenBuffers(1, &gpu.vbo);
        glGenBuffers(1, &gpu.ibo);
    }
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(Vertex)), vertices.data(), GL_STATIC_DRAW);
    // The index buffer binding is stored in the vertex array, so it has to be made while `gpu.vao`
    // is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh.indices.size() * sizeof(uint32_t)), mesh.indices.data(),
                 GL_STATIC_DRAW);
    Attribute(0, 3, GL_FLOAT, GL_FALSE, offsetof(Vertex, position));
    Attribute(1, 3, GL_FLOAT, GL_FALSE, offsetof(Vertex, normal));
    Attribute(2, 2, GL_FLOAT, GL_FALSE, offsetof(Vertex, uv));
    // Normalised, so a byte of 255 reaches the shader as 1.0.
    Attribute(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(Vertex, color));
    Attribute(4, 1, GL_FLOAT, GL_FALSE, offsetof(Vertex, bone));
    // Unbinding keeps later index buffer bindings from changing this mesh's vertex array.
    glBindVertexArray(0);
    return true;
}

const GpuMesh* GpuCache::MeshFor(const std::shared_ptr<Mesh>& mesh) {
    if (!mesh) return nullptr;
    // A new entry starts at version 0, so the first upload relies on mesh versions being non-zero.
    GpuMesh& gpu = meshes[mesh->Id()];
    if (gpu.version != mesh->Version()) {
        // Stored before the upload, so a mesh that fails is not validated and logged again on each
        // call.
        gpu.version = mesh->Version();
        // A weak reference: the cache does not keep the mesh alive, and Sweep can see when it is
        // gone.
        gpu.source = mesh;
        gpu.valid = Upload(gpu, *mesh);
    }
    // The map keeps its elements in place as it grows, so this pointer holds until Sweep or
    // Release erases the entry.
    return gpu.valid ? &gpu : nullptr;
}

unsigned GpuCache::TextureFor(const Texture& texture) {
    GpuTexture& gpu = textures[texture.Id()];
    if (gpu.version == texture.Version()) return gpu.texture;
    gpu.version = texture.Version();
    if (!gpu.texture) glGenTextures(1, &gpu.texture);
    glBindTexture(GL_TEXTURE_2D, gpu.texture);
    // Rows go in bottom first, so v = 0 is the bottom of the picture as on every mesh.
    const size_t row = size_t(texture.Width()) * 4;
    std::vector<uint8_t> flipped(texture.Pixels().size());
    // Reverses the row order: in a picture 4 rows high, row 0 of the copy comes from source row 3.
    for (int y = 0; y < texture.Height(); ++y)
        std::memcpy(&flipped[size_t(y) * row], &texture.Pixels()[size_t(texture.Height() - 1 - y) * row], row);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.Width(), texture.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 flipped.data());
    const bool point = texture.filter == FilterMode::Point;
    // Point filtering never reads mip levels, so none are built for it.
    const bool mips = texture.mipmaps && !point;
    if (mips) glGenerateMipmap(GL_TEXTURE_2D);
    // The mipmap filter may be chosen only when the levels were generated; otherwise the texture
    // would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, point ? GL_NEAREST : mips ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, point ? GL_NEAREST : GL_LINEAR);
    const GLint wrap = texture.wrap == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    return gpu.texture;
}

unsigned GpuCache::WhiteTexture() {
    if (white) return white;
    const uint8_t pixel[4] = {255, 255, 255, 255};
    glGenTextures(1, &white);
    glBindTexture(GL_TEXTURE_2D, white);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return white;
}

GlTarget* GpuCache::TargetFor(const RenderTexture& texture) {
    GpuRenderTexture& gpu = renderTextures[texture.Id()];
    // The target is checked as well as the version, because a failed creation drops it; the next
    // call then tries again even though the version is unchanged.
    if (gpu.target && gpu.version == texture.Version()) return gpu.target.get();
    gpu.version = texture.Version();
    if (!gpu.target) gpu.target = std::make_unique<GlTarget>();
    std::string error;
    // One sample, so the colour lands in a texture that External can hand to the UI.
    if (!gpu.target->Create(texture.Width(), texture.Height(), 1, true, error)) {
        core::Log::Error("Renderer: render texture '" + texture.name + "': " + error);
        gpu.target.reset();
        return nullptr;
    }
    // Fresh storage has undefined contents, so it is cleared in case something samples it before a
    // camera has drawn there.
    glBindFramebuffer(GL_FRAMEBUFFER, gpu.target->fbo);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return gpu.target.get();
}

unsigned GpuCache::UiImageFor(const std::shared_ptr<const ui::ImageData>& image, bool& alphaOnly) {
    alphaOnly = false;
    if (!image) return 0;
    GpuUiImage& gpu = uiImages[image.get()];
    // The same address may now hold a different image: start over.
    if (gpu.source.lock() != image) {
        gpu.source = image;
        // Forces the version test below to fail for an image with a non-zero version. The GL
        // texture name, if there is one, is kept and refilled.
        gpu.version = 0;
    }
    if (gpu.version == image->version) {
        alphaOnly = gpu.alphaOnly;
        return gpu.valid ? gpu.texture : 0;
    }
    gpu.version = image->version;
    // Negative sizes count as zero, so they fail the check below instead of wrapping round to a
    // huge size_t.
    const size_t pixels = size_t(image->width > 0 ? image->width : 0) * size_t(image->height > 0 ? image->height : 0);
    // An alpha-only image may come in two forms: at 4x2 pixels, 8 bytes means one byte a pixel and
    // 32 bytes means RGBA. Any other length is refused.
    const bool single = image->alphaOnly && image->rgba.size() == pixels;
    gpu.alphaOnly = image->alphaOnly;
    gpu.valid = pixels > 0 && (single || image->rgba.size() == pixels * 4);
    if (!gpu.valid) {
        core::Log::Error("Renderer: UI image " + std::to_string(image->width) + "x" + std::to_string(image->height) +
                         " has " + std::to_string(image->rgba.size()) + " bytes; the command is skipped");
        return 0;
    }
    if (!gpu.texture) glGenTextures(1, &gpu.texture);
    glBindTexture(GL_TEXTURE_2D, gpu.texture);
    // One-byte rows need not be a multiple of 4 long. With GL's default alignment of 4, a row 5
    // pixels wide would be read as 8 bytes, skewing the picture and running past the data.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (image->alphaOnly) {
        // One channel (one byte a pixel, or the A of RGBA pixels); the UI shader reads it as alpha.
        std::vector<uint8_t> alpha;
        const uint8_t* data = image->rgba.data();
        if (!single) {
            alpha.resize(pixels);
            for (size_t i = 0; i < pixels; ++i) alpha[i] = image->rgba[i * 4 + 3];
            data = alpha.data();
        }
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, image->width, image->height, 0, GL_RED, GL_UNSIGNED_BYTE, data);
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image->width, image->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     image->rgba.data());
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    alphaOnly = gpu.alphaOnly;
    return gpu.texture;
}

// Render textures are looked up first, so one wins over a texture with the same id. The result is
// also 0 when the render texture's target cannot be created.
unsigned GpuCache::External(uint32_t id) {
    if (const RenderTexture* rt = RenderTexture::FindById(id)) {
        GlTarget* target = TargetFor(*rt);
        return target ? target->colorTexture : 0;
    }
    if (const Texture* texture = Texture::FindById(id)) return TextureFor(*texture);
    return 0;
}

void GpuCache::Sweep() {
    for (auto it = meshes.begin(); it != meshes.end();) {
        if (it->second.source.expired()) {
            GpuMesh& gpu = it->second;
            if (gpu.vao) glDeleteVertexArrays(1, &gpu.vao);
            if (gpu.vbo) glDeleteBuffers(1, &gpu.vbo);
            if (gpu.ibo) glDeleteBuffers(1, &gpu.ibo);
            it = meshes.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = textures.begin(); it != textures.end();) {
        // These entries hold no weak reference, so the id lookup tells whether the texture still
        // exists.
        if (!Texture::FindById(it->first)) {
            if (it->second.texture) glDeleteTextures(1, &it->second.texture);
            it = textures.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = renderTextures.begin(); it != renderTextures.end();) {
        if (!RenderTexture::FindById(it->first)) {
            // Erasing the entry destroys its GlTarget, whose destructor frees the GL objects.
            it = renderTextures.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = uiImages.begin(); it != uiImages.end();) {
        if (it->second.source.expired()) {
            if (it->second.texture) glDeleteTextures(1, &it->second.texture);
            it = uiImages.erase(it);
        } else {
            ++it;
        }
    }
}

// Also run by the destructor. With the maps emptied, a second call finds nothing to delete, and
// later lookups would upload everything afresh.
void GpuCache::Release() {
    for (auto& [id, gpu] : meshes) {
        if (gpu.vao) glDeleteVertexArrays(1, &gpu.vao);
        if (gpu.vbo) glDeleteBuffers(1, &gpu.vbo);
        if (gpu.ibo) glDeleteBuffers(1, &gpu.ibo);
    }
    meshes.clear();
    for (auto& [id, gpu] : textures)
        if (gpu.texture) glDeleteTextures(1, &gpu.texture);
    textures.clear();
    renderTextures.clear();
    for (auto& [key, gpu] : uiImages)
        if (gpu.texture) glDeleteTextures(1, &gpu.texture);
    uiImages.clear();
    if (white) glDeleteTextures(1, &white);
    // Lets WhiteTexture make a new texture if the cache is used again.
    white = 0;
}

} // namespace lurch::engine::render::detail
