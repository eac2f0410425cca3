#include "game/ui/RespawnPlayerButton.h"

#include "game/entities/Entities.h"
#include "game/entities/components/Tags.h"

namespace lurch::game::ui {

void RespawnPlayerButton::Describe(engine::core::TypeBuilder<RespawnPlayerButton>& type) {
    type.Field("entityKeeper", &RespawnPlayerButton::entityKeeper).Method("Click", &RespawnPlayerButton::Click);
}

void RespawnPlayerButton::Click() {
    const entities::Entity* keeper = entityKeeper.Get();
    // An entity of a world that has since been torn down cannot take the request.
    if (!keeper || !keeper->isInitialized || !keeper->HasLiveEntity()) return;
    entities::Entities::World().Get<Lurchway::Components::RespawnEventComponent>(keeper->entity);
}

} // namespace lurch::game::ui
