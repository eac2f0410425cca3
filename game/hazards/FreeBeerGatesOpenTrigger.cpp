#include "game/hazards/FreeBeerGatesOpenTrigger.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/character/Player.h"

namespace lurch::game::hazards {

void FreeBeerGatesOpenTrigger::Describe(engine::core::TypeBuilder<FreeBeerGatesOpenTrigger>& type) {
    type.Field("triggered", &FreeBeerGatesOpenTrigger::triggered)
        .Field("freeBeerGatesOpenAnimation", &FreeBeerGatesOpenTrigger::freeBeerGatesOpenAnimation);
}

void FreeBeerGatesOpenTrigger::OnTriggerEnter(engine::core::Component& otherCollider) {
    if (triggered) return;
    if (!otherCollider.GetTransform().Root().GetSceneObject().GetComponent<character::Player>()) return;
    // Without its clip player the gates stay shut, and still only the first runner counts.
    if (engine::animation::ClipPlayer* gates = freeBeerGatesOpenAnimation.Get()) gates->Play();
    triggered = true;
}

} // namespace lurch::game::hazards
