#pragma once
namespace lurch::game::hazards {

// Registers the street hazards (the knock-back and lethal colliders, the finish gates, the scale
// pulse) with the scene loader.
void RegisterHazardTypes();

} // namespace lurch::game::hazards
