#pragma once
// Registers the character's active ragdoll, its balance and fall behaviours and its respawn point.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"

namespace lurch::game::entities {

class PuppetComponentRegistrator final : public engine::core::Component {
    LURCH_TYPE(PuppetComponentRegistrator)
public:
    // The puppet and its behaviours; typed as such once the puppet module exists.
    engine::core::Ref<engine::core::Component> puppet;
    engine::core::Ref<engine::core::Component> behaviourPuppet;
    engine::core::Ref<engine::core::Component> behaviourFall;
    engine::core::Ref<engine::core::Transform> respawnPoint;

    void Awake() override;
};

} // namespace lurch::game::entities
