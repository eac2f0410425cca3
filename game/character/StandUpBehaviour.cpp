/*
 * Goes from the animator to the Player on its root and starts the turn there; a root without a
 * Player is passed over.
 */
#include "game/character/StandUpBehaviour.h"

#include "engine/animation/Animator.h"
#include "game/character/Player.h"

namespace lurch::game::character {

void StandUpBehaviour::OnStateExit(engine::animation::Animator& animator, const engine::animation::AnimatorStateInfo&,
                                   int) {
    Player* body = animator.GetTransform().Root().GetSceneObject().GetComponent<Player>();
    if (body && body->isPlayer) body->RotateToFinish();
}

} // namespace lurch::game::character
