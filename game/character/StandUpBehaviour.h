#pragma once
// What both stand-up states do when the animator leaves them: the human runner is turned
// towards the course ahead (Player::RotateToFinish). Bots are left alone; their controller
// steers them. The body is found on the root of the object that carries the animator.
#include "engine/animation/StateBehaviour.h"

namespace lurch::game::character {

class StandUpBehaviour : public engine::animation::StateBehaviour {
public:
    void OnStateExit(engine::animation::Animator& animator, const engine::animation::AnimatorStateInfo& stateInfo,
                     int layerIndex) override;
};

} // namespace lurch::game::character
