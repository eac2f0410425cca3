/*
 * Gives the link's one reference the name "entity" for scene data.
 */
#include "game/entities/EntityLink.h"

namespace lurch::game::entities {

void EntityLink::Describe(engine::core::TypeBuilder<EntityLink>& type) { type.Field("entity", &EntityLink::entity); }

} // namespace lurch::game::entities
