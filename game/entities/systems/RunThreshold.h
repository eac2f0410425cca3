#pragma once
namespace lurch::game::entities::systems {

// Stick deflection (0..1) from which a drag step asks for Run instead of Walk.
inline constexpr float RUN_THRESHOLD = 0.7f;

} // namespace lurch::game::entities::systems
