#pragma once
// Asks the entity world to respawn the player's character: the respawn system acts on the
// request at its next run.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"
#include "game/entities/Entity.h"

namespace lurch::game::ui {

class RespawnPlayerButton final : public engine::core::Component {
    LURCH_TYPE(RespawnPlayerButton)
public:
    engine::core::Ref<entities::Entity> entityKeeper; // of the player's character

    void Click();
};

} // namespace lurch::game::ui
