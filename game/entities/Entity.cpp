#include "game/entities/Entity.h"

#include <cassert>
#include <string>

#include "game/entities/Entities.h"

namespace lurch::game::entities {

void Entity::Describe(engine::core::TypeBuilder<Entity>& type) {
    // Read-only: a scene that claimed an entity it never made would hand out a dead handle.
    type.ReadOnlyProperty("isInitialized", [](const Entity& e) { return e.isInitialized; })
        .ReadOnlyProperty("entity", [](const Entity& e) {
            return e.isInitialized ? "index " + std::to_string(e.entity.index) + ", generation " +
                                         std::to_string(e.entity.generation)
                                   : std::string("none");
        });
}

void Entity::Initialize() {
    assert(!isInitialized && "Entity::Initialize on an entity that already exists");
    if (isInitialized) return;
    engine::ecs::World& world = Entities::World();
    entity = world.NewEntity();
    worldGeneration = Entities::WorldGeneration();
    isInitialized = true;
}

bool Entity::HasLiveEntity() const {
    return isInitialized && !Entities::worldIsNull() && worldGeneration == Entities::WorldGeneration() &&
           Entities::World().IsAlive(entity);
}

void Entity::OnDestroy() {
    // A handle of an earlier world could name a live entity of the current one.
    if (!isInitialized || Entities::worldIsNull() || worldGeneration != Entities::WorldGeneration()) return;
    Entities::World().DestroyEntity(entity);
}

} // namespace lurch::game::entities
