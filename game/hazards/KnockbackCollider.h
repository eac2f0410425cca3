#pragma once
// On a street object: a runner that bumps into it staggers. The body gets the direct call and,
// when it is an entity, the one-frame contact record for the entity systems as well.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"

namespace lurch::game::entities {
class EntityLink;
}
namespace lurch::game::character {
class Player;
}

namespace lurch::game::hazards {

class KnockbackCollider final : public engine::core::Component {
    LURCH_TYPE(KnockbackCollider)
public:
    // Joins the hazards whose moves are kept for the knock-out replay.
    void Awake() override;
    void OnCollisionEnter(const engine::core::Collision& collision) override;

private:
    // The last contact's.
    engine::core::Ref<entities::EntityLink> entityLink;
    engine::core::Ref<character::Player> player;
};

} // namespace lurch::game::hazards
