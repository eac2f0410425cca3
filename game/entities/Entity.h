#pragma once
// Owns the one entity of its scene object. Registrators on the object create the entity on
// first use (Initialize); destroying the object destroys the entity, unless the world it was
// made in is gone by then.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"
#include "engine/ecs/Entity.h"

namespace lurch::game::entities {

class Entity final : public engine::core::Component {
    LURCH_TYPE(Entity)
public:
    bool isInitialized = false;
    engine::ecs::Entity entity;

    // Creates the entity in Entities::World(). For registrators, while isInitialized is false.
    void Initialize();
    // Initialized, and its entity still alive in the world that exists now.
    bool HasLiveEntity() const;

    void OnDestroy() override;

private:
    std::uint64_t worldGeneration = 0; // Entities::WorldGeneration() when the entity was made
};

} // namespace lurch::game::entities
