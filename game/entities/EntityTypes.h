#pragma once
namespace lurch::game::entities {

// Registers Entities, Entity, EntityLink and every registrator with the scene loader.
void RegisterEntityTypes();

} // namespace lurch::game::entities
