#pragma once
// The runner's low-poly body: a big round head with a red nose and two dark eyes, a barrel
// torso, rounded pants, arms with big hands, short legs with big shoes. A look is a list of
// parts (primitive shapes, each riding on one body of the humanoid ragdoll, which are named
// after the skeleton's bones) merged into one skinned mesh, and a palette of named colours
// that the parts pick through their texture coordinates. The mesh is the shape, the material
// (its palette texture) the colours: one renderer draws a whole runner, and another look is
// another mesh, material or both on that renderer, leaving every other runner as it was.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Primitives.h"

namespace lurch::engine::core {
class SceneObject;
class Transform;
} // namespace lurch::engine::core
namespace lurch::engine::render {
class Material;
class Mesh;
class SkinnedMeshRenderer;
} // namespace lurch::engine::render

namespace lurch::engine::puppet {

// One shape of a look, placed in its bone's space.
struct LookPart {
    std::string name;   // "head", "nose", "leftShoe"...
    std::string swatch; // the palette colour it takes, one of HumanoidLook::Swatches()
    std::string bone;   // the body it rides on, one of HumanoidLook::Bones()
    render::PrimitiveDesc mesh;
    core::Vec3 position{0};
    core::Vec3 euler{0}; // degrees
    core::Vec3 scale{1};
};

struct LookSwatch {
    std::string name;
    core::Color color;
};

class HumanoidLook {
public:
    // The bones a look's vertices ride on, in the mesh's bone-index order: the ragdoll's
    // bodies (the hand rides on the forearm, the foot on the shin).
    static const std::vector<std::string>& Bones();
    // The palette's slots, in texture order: "skin", "shirt", "pants", "shoes", "nose",
    // "eyes", "hair", "coat", "trim", "belt", "accent", "detail".
    static const std::vector<std::string>& Swatches();

    static std::vector<LookPart> DefaultParts();
    static std::vector<LookSwatch> DefaultPalette();
    // Index of the part with that name in `parts`, or -1.
    static int FindPart(const std::vector<LookPart>& parts, const std::string& name);

    // Null, with `error` naming the part, when a part names an unknown bone or swatch.
    static std::shared_ptr<render::Mesh> BuildMesh(const std::vector<LookPart>& parts, std::string name, std::string& error);
    // Slots the palette leaves out are white. Null, with `error`, for an unknown slot name.
    static std::shared_ptr<render::Material> BuildMaterial(const std::vector<LookSwatch>& palette, std::string name,
                                                           std::string& error);
    // The default look, built once for the whole run.
    static const std::shared_ptr<render::Mesh>& DefaultMesh();
    static const std::shared_ptr<render::Material>& DefaultMaterial();

    // Rides `body` on the objects named after Bones() anywhere below `root`; a body without a
    // mesh or a material gets the default one. Returns how many bones were found.
    static int Bind(render::SkinnedMeshRenderer& body, const core::Transform& root);
    // The visible body of a built ragdoll: `body` bound to its bodies, or, when null, a new
    // renderer with the default look on a "look" child of `ragdoll`.
    static render::SkinnedMeshRenderer* Build(core::SceneObject& ragdoll, render::SkinnedMeshRenderer* body = nullptr);
};

} // namespace lurch::engine::puppet
