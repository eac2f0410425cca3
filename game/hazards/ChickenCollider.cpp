/*
 * Turns a collision into an armed countdown on the chicken, whose own Update does the counting and
 * the take-off.
 */
#include "game/hazards/ChickenCollider.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/hazards/Chicken.h"
#include "game/hazards/ChickenFlyTrigger.h"

namespace lurch::game::hazards {

void ChickenCollider::Describe(engine::core::TypeBuilder<ChickenCollider>& type) {
    type.Field("chicken", &ChickenCollider::chicken);
}

void ChickenCollider::OnCollisionEnter(const engine::core::Collision& collision) {
    Chicken* bird = chicken.Get();
    // Bumps during the countdown are ignored; otherwise repeated contact would keep resetting the
    // timer and put off the take-off.
    if (!bird || bird->fly || bird->activateFlyTriggered || !collision.sceneObject) return;
    if (!collision.sceneObject->GetTransform().Root().GetSceneObject().GetComponent<ChickenFlyTrigger>()) return;
    bird->activateFlyTimer = 0;
    bird->activateFlyTriggered = true;
}

} // namespace lurch::game::hazards
