#pragma once
// Meshes, materials and textures made in code, by the names scene files use for them. Assets
// without a registered name get one when a live object is copied ("#material:42"), valid while
// the asset lives, so a copy shares its original's assets instead of duplicating them.
#include <memory>
#include <string>
#include <string_view>

namespace lurch::engine::render {

class Material;
class Mesh;
class RenderTexture;
class Texture;

class RenderAssets {
public:
    // A name registered again points at the new asset from then on.
    static void Register(std::string name, std::shared_ptr<Mesh> mesh);
    static void Register(std::string name, std::shared_ptr<Material> material);
    static void Register(std::string name, std::shared_ptr<Texture> texture);
    static void Register(std::string name, std::shared_ptr<RenderTexture> texture);

    static std::shared_ptr<Mesh> FindMesh(std::string_view name);
    static std::shared_ptr<Material> FindMaterial(std::string_view name);
    static std::shared_ptr<Texture> FindTexture(std::string_view name);
    static std::shared_ptr<RenderTexture> FindRenderTexture(std::string_view name);

    static std::string NameOf(const std::shared_ptr<Mesh>& mesh);
    static std::string NameOf(const std::shared_ptr<Material>& material);
    static std::string NameOf(const std::shared_ptr<Texture>& texture);
    static std::string NameOf(const std::shared_ptr<RenderTexture>& texture);

    // Forgets every name (tests).
    static void Clear();
};

} // namespace lurch::engine::render
