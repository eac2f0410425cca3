#pragma once
// The visible body of a ragdoll runner, made of parts that ride on its bodies. Skins swap a
// part's mesh, or the material of a part or of a whole group; each call changes only the
// named renderers, so other runners keep their look.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/puppet/BodyPart.h"

namespace lurch::engine::puppet {

class BodyParts final : public core::Component {
    LURCH_TYPE(BodyParts)
public:
    std::vector<BodyPart> parts;

    render::MeshRenderer* Find(std::string_view name) const;
    // False when no part has that name (or group).
    bool SetMesh(std::string_view name, std::shared_ptr<render::Mesh> mesh);
    bool SetMaterial(std::string_view name, std::shared_ptr<render::Material> material);
    bool SetGroupMaterial(std::string_view group, std::shared_ptr<render::Material> material);
    std::shared_ptr<render::Material> GroupMaterial(std::string_view group) const;
};

} // namespace lurch::engine::puppet
