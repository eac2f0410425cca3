/*
 * Keeps one table per asset type, and the public functions just forward to the table their
 * argument or name selects. Registered names own their assets, while names generated by NameOf
 * hold only weak references, so naming an asset does not keep it alive. A reverse map from address
 * to name makes repeated NameOf calls agree. Nothing here locks, so the tables must not be used
 * from several threads at once.
 */
#include "engine/render/RenderAssets.h"

#include <map>
#include <unordered_map>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"

namespace lurch::engine::render {

namespace {

template <class T> class Table {
public:
    explicit Table(const char* k) : kind(k) {}

    void Register(std::string name, std::shared_ptr<T> asset) {
        if (auto old = named.find(name); old != named.end()) reverse.erase(old->second.get());
        // Must come before the name is moved from below. An asset registered under several names
        // reports the latest. A null asset stores an entry that Find returns as null.
        if (asset) reverse[asset.get()] = name;
        named[std::move(name)] = std::move(asset);
    }
    std::shared_ptr<T> Find(std::string_view name) const {
        if (auto it = named.find(name); it != named.end()) return it->second;
        // A generated name whose asset has died locks to null, the same result as an unknown name.
        if (auto it = anonymous.find(name); it != anonymous.end()) return it->second.lock();
        return nullptr;
    }
    std::string NameOf(const std::shared_ptr<T>& asset) {
        if (!asset) return {};
        if (auto it = reverse.find(asset.get()); it != reverse.end()) {
            // An address alone proves nothing once its asset is freed, so the name must still lead
            // back to this very asset before it is reused.
            auto found = Find(it->second);
            if (found == asset) return it->second;
            reverse.erase(it); // a dead asset's address, reused
        }
        std::string name = "#" + std::string(kind) + ":" + std::to_string(asset->Id());
        anonymous[name] = asset;
        reverse[asset.get()] = name;
        Sweep();
        return name;
    }
    void Clear() {
        named.clear();
        anonymous.clear();
        reverse.clear();
    }

private:
    // Drops dead generated names on every 256th one made, which spreads the cost of the full walk.
    // Their reverse entries stay behind until NameOf meets the address again and discards them.
    void Sweep() {
        if (++writes % 256 != 0) return;
        for (auto it = anonymous.begin(); it != anonymous.end();)
            if (it->second.expired()) {
                it = anonymous.erase(it);
            } else {
                ++it;
            }
    }

    const char* kind;
    std::map<std::string, std::shared_ptr<T>, std::less<>> named;
    std::map<std::string, std::weak_ptr<T>, std::less<>> anonymous;
    // Keys are plain addresses, compared but never dereferenced.
    std::unordered_map<const T*, std::string> reverse;
    unsigned writes = 0;
};

Table<Mesh>& Meshes() {
    // Built on first use, so registering works even during static initialisation of other code.
    static Table<Mesh> table("mesh");
    return table;
}
Table<Material>& Materials() {
    static Table<Material> table("material");
    return table;
}
Table<Texture>& Textures() {
    static Table<Texture> table("texture");
    return table;
}
Table<RenderTexture>& RenderTextures() {
    static Table<RenderTexture> table("rendertexture");
    return table;
}

} // namespace

void RenderAssets::Register(std::string name, std::shared_ptr<Mesh> mesh) { Meshes().Register(std::move(name), std::move(mesh)); }
void RenderAssets::Register(std::string name, std::shared_ptr<Material> material) {
    Materials().Register(std::move(name), std::move(material));
}
void RenderAssets::Register(std::string name, std::shared_ptr<Texture> texture) {
    Textures().Register(std::move(name), std::move(texture));
}
void RenderAssets::Register(std::string name, std::shared_ptr<RenderTexture> texture) {
    RenderTextures().Register(std::move(name), std::move(texture));
}

std::shared_ptr<Mesh> RenderAssets::FindMesh(std::string_view name) { return Meshes().Find(name); }
std::shared_ptr<Material> RenderAssets::FindMaterial(std::string_view name) { return Materials().Find(name); }
std::shared_ptr<Texture> RenderAssets::FindTexture(std::string_view name) { return Textures().Find(name); }
std::shared_ptr<RenderTexture> RenderAssets::FindRenderTexture(std::string_view name) {
    return RenderTextures().Find(name);
}

std::string RenderAssets::NameOf(const std::shared_ptr<Mesh>& mesh) { return Meshes().NameOf(mesh); }
std::string RenderAssets::NameOf(const std::shared_ptr<Material>& material) { return Materials().NameOf(material); }
std::string RenderAssets::NameOf(const std::shared_ptr<Texture>& texture) { return Textures().NameOf(texture); }
std::string RenderAssets::NameOf(const std::shared_ptr<RenderTexture>& texture) {
    return RenderTextures().NameOf(texture);
}

void RenderAssets::Clear() {
    Meshes().Clear();
    Materials().Clear();
    Textures().Clear();
    RenderTextures().Clear();
}

} // namespace lurch::engine::render
