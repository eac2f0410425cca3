/*
 * Finds or creates the entity that a registrator writes to. The world pointer is set last, so both
 * early returns leave it null, which is what operator bool tests.
 */
#include "game/entities/Registration.h"

#include <string>

#include "engine/core/Log.h"
#include "game/entities/Entities.h"
#include "game/entities/Entity.h"

namespace lurch::game::entities {

Registration::Registration(const engine::core::Component& registrator) {
    Entity* keeper = registrator.GetComponent<Entity>();
    if (!keeper) return;
    if (!keeper->isInitialized) {
        keeper->Initialize();
    } else if (!keeper->HasLiveEntity()) {
        // The old handle must not be used: its index and generation could match an unrelated
        // entity in the present world.
        engine::core::Log::Error(std::string(registrator.TypeName()) + " on " + registrator.GetSceneObject().Path() +
                                 ": its entity belongs to an entity world that is gone; nothing registered");
        return;
    }
    world = &Entities::World();
    entity = keeper->entity;
}

} // namespace lurch::game::entities
