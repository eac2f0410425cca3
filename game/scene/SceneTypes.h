#pragma once
namespace lurch::game::scene {

// Registers the scene utilities (StreetLayout, AutoRotate, ParticlesAutoDestroy, SetTargetFPS,
// EffectSpawner) with the scene loader.
void RegisterSceneTypes();

} // namespace lurch::game::scene
