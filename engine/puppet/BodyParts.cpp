/*
 * Looks up a body's parts by exact name or group and swaps what their renderers draw; the setters
 * by name go through Find, the group methods scan the list themselves.
 */
#include "engine/puppet/BodyParts.h"

namespace lurch::engine::puppet {

void BodyParts::Describe(core::TypeBuilder<BodyParts>& t) { t.Field("parts", &BodyParts::parts); }

// The first part with the name decides: if its renderer is empty the result is null, even if a
// later part shares the name.
render::MeshRenderer* BodyParts::Find(std::string_view name) const {
    for (const BodyPart& p : parts)
        if (p.name == name) return p.renderer.Get();
    return nullptr;
}

bool BodyParts::SetMesh(std::string_view name, std::shared_ptr<render::Mesh> mesh) {
    render::MeshRenderer* r = Find(name);
    if (!r) return false;
    r->mesh = std::move(mesh);
    return true;
}

bool BodyParts::SetMaterial(std::string_view name, std::shared_ptr<render::Material> material) {
    render::MeshRenderer* r = Find(name);
    if (!r) return false;
    r->SetSharedMaterial(std::move(material));
    return true;
}

// All renderers of the group share the one material. Parts without a renderer are skipped and do
// not count as success.
bool BodyParts::SetGroupMaterial(std::string_view group, std::shared_ptr<render::Material> material) {
    bool any = false;
    for (BodyPart& p : parts)
        if (p.group == group)
            if (render::MeshRenderer* r = p.renderer.Get()) {
                r->SetSharedMaterial(material);
                any = true;
            }
    return any;
}

std::shared_ptr<render::Material> BodyParts::GroupMaterial(std::string_view group) const {
    for (const BodyPart& p : parts)
        if (p.group == group)
            if (render::MeshRenderer* r = p.renderer.Get()) return r->SharedMaterial();
    return nullptr;
}

} // namespace lurch::engine::puppet
