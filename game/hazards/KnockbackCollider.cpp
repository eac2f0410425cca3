/*
 * Makes a runner stagger when it bumps into this object, and notes the contact for the entity
 * systems. The two halves are independent: a body without a usable entity still staggers, and an
 * entity without a Player still gets its contact record.
 */
#include "game/hazards/KnockbackCollider.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/character/Player.h"
#include "game/entities/Entities.h"
#include "game/entities/EntityLink.h"
#include "game/entities/components/Tags.h"
#include "game/replay/HazardRoster.h"

namespace lurch::game::hazards {

void KnockbackCollider::Describe(engine::core::TypeBuilder<KnockbackCollider>&) {}

void KnockbackCollider::Awake() { replay::HazardRoster::Add(GetTransform()); }

void KnockbackCollider::OnCollisionEnter(const engine::core::Collision& collision) {
    engine::core::SceneObject* other = collision.sceneObject;
    if (!other) return;
    entityLink = other->GetComponent<entities::EntityLink>();
    // The entity id is read only after the link, its entity object, the initialised flag and the
    // liveness check have all passed.
    if (entityLink && entityLink->entity && entityLink->entity->isInitialized && entityLink->entity->HasLiveEntity())
        entities::Entities::World().Get<Lurchway::Components::CollidingWithKnockbackObject>(entityLink->entity->entity);
    // The link is looked up on the touched part itself, the Player on the root above it.
    player = other->GetTransform().Root().GetSceneObject().GetComponent<character::Player>();
    if (!player) return;
    player->hitBy = &GetSceneObject();
    player->Knockback();
}

} // namespace lurch::game::hazards
