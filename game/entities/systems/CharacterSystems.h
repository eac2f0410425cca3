#pragma once
namespace lurch::game::entities::systems {

// Registers every character system (stick, movement states, swerve, animator weights and
// turning, knock-back, kill and respawn) with SystemCatalog, so the entity world's lists hold
// them at their places. Called from RegisterEntityTypes(), before the world is first read.
void RegisterCharacterSystems();

} // namespace lurch::game::entities::systems
