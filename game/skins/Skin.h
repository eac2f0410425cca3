#pragma once
// One look of the catalogue: the body mesh and its material for the runner's skinned body
// renderer, the skeleton description his animator uses with that mesh, the hats he may wear
// (one at random) and the hat object the skin preview shows. Filled in the scene.
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AssetRef.h"
#include "engine/animation/Skeleton.h"
#include "engine/core/Reflect.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace lurch::game::skins {

struct Skin {
    std::string id;
    std::shared_ptr<engine::render::Mesh> mesh;
    std::shared_ptr<engine::render::Material> material;
    engine::animation::AssetRef<engine::animation::Skeleton> humanoidAvatar; // may be empty
    std::vector<engine::core::Ref<engine::core::SceneObject>> hats;         // may be empty
    engine::core::Ref<engine::core::SceneObject> previewHat;                // may be empty
};
void Describe(engine::core::TypeBuilder<Skin>& type);

} // namespace lurch::game::skins
