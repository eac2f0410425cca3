/*
 * Creates the boxes a street is put together from and sets finished copies down on a surface. Both
 * builders hang a new object under the given parent and place it in that parent's local space.
 * StandOn works in world space instead, from the drawn bounds of the whole subtree.
 */
#include "game/scene/StreetLayoutBlocks.h"

#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"

namespace lurch::game::scene {

using engine::core::Color;
using engine::core::SceneObject;
using engine::core::Transform;
using engine::core::Vec3;
namespace render = engine::render;

namespace {

// Adds to the caller's bounds down the whole subtree; they stay empty when nothing in it has a
// renderer.
void DrawnBounds(const SceneObject& object, render::Bounds& bounds) {
    for (render::MeshRenderer* r : object.GetComponents<render::MeshRenderer>()) bounds.Encapsulate(r->WorldBounds());
    for (Transform* child : object.GetTransform().Children()) DrawnBounds(child->GetSceneObject(), bounds);
}

} // namespace

std::shared_ptr<render::Material> FlatMaterial(const Color& color) {
    auto material = render::Material::Create(color);
    material->SetFloat("_FlatShading", 1);
    return material;
}

SceneObject& StreetBlock(Transform& parent, const std::string& name, const Vec3& centre, const Vec3& size, const Color& color,
                         int layer) {
    SceneObject& block = parent.GetSceneObject().GetRuntime().CreateObject(name, &parent);
    block.GetTransform().SetLocalPosition(centre);
    auto& renderer = block.AddComponent<render::MeshRenderer>();
    // The size goes into the mesh and the collider rather than the transform's scale, so the two
    // match and children are not stretched.
    renderer.mesh = render::Primitives::Shared({render::PrimitiveType::Box, size});
    renderer.SetSharedMaterial(FlatMaterial(color));
    if (layer >= 0) {
        block.SetLayer(layer);
        block.AddComponent<engine::physics::BoxCollider>().SetSize(size);
    }
    return block;
}

SceneObject& StreetCollider(Transform& parent, const std::string& name, const Vec3& centre, const Vec3& size, int layer) {
    SceneObject& wall = parent.GetSceneObject().GetRuntime().CreateObject(name, &parent);
    wall.SetLayer(layer);
    wall.GetTransform().SetLocalPosition(centre);
    wall.AddComponent<engine::physics::BoxCollider>().SetSize(size);
    return wall;
}

void StandOn(SceneObject& copy, float surface) {
    render::Bounds bounds;
    DrawnBounds(copy, bounds);
    // Nothing drawn means no lowest point to go by, so the copy stays where it is.
    if (bounds.empty) return;
    Transform& t = copy.GetTransform();
    // The shift can go either way: a lowest point at 0.3 over a surface at 0.1 moves the copy down
    // by 0.2.
    t.SetPosition(t.Position() + Vec3(0, surface - bounds.min.y, 0));
}

} // namespace lurch::game::scene
