#pragma once
namespace lurch::game::hazards {

// Registers the street hazards (KnockbackCollider) with the scene loader.
void RegisterHazardTypes();

} // namespace lurch::game::hazards
