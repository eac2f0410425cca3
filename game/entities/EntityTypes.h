#pragma once
namespace lurch::game::entities {

// Registers Entities, Entity, EntityLink, every registrator and the stick's components with
// the scene loader, and the character systems with the entity world's lists.
void RegisterEntityTypes();

} // namespace lurch::game::entities
