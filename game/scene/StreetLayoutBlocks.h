#pragma once
// The building bricks of a laid-out street: flat-shaded boxes, and copies lifted to stand on
// a surface.
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"

namespace lurch::game::scene {

inline constexpr float HOUSE_WIDTH = 8; // along its front, as the house template is built
inline constexpr float HOUSE_DEPTH = 8;
inline constexpr float DASH_LENGTH = 2; // the painted lane dashes and the gaps between them
inline constexpr float DASH_GAP = 2;

std::shared_ptr<engine::render::Material> FlatMaterial(const engine::core::Color& color);

// A box seen and, when `layer` is not negative, collided with on that layer.
engine::core::SceneObject& StreetBlock(engine::core::Transform& parent, const std::string& name,
                                       const engine::core::Vec3& centre, const engine::core::Vec3& size,
                                       const engine::core::Color& color, int layer);

// An invisible box that collides on `layer`.
engine::core::SceneObject& StreetCollider(engine::core::Transform& parent, const std::string& name,
                                          const engine::core::Vec3& centre, const engine::core::Vec3& size, int layer);

// Lifts a copy so that the lowest thing it draws stands on `surface`.
void StandOn(engine::core::SceneObject& copy, float surface);

} // namespace lurch::game::scene
