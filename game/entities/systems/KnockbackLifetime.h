#pragma once
namespace lurch::game::entities::systems {

// Seconds of game time a knock-back lasts.
inline constexpr float KNOCKBACK_LIFETIME = 2.0f;

} // namespace lurch::game::entities::systems
