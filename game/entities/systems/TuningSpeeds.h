#pragma once
// The walk and run animation speeds of a drunk character come from the tuning values.
#include "engine/animation/Animator.h"
#include "game/tuning/RemoteSettingsValues.h"

namespace lurch::game::entities::systems {

inline void ApplyTuningSpeeds(engine::animation::Animator& animator) {
    animator.SetFloat("man_speed_walk", tuning::RemoteSettingsValues::MAN_SPEED_WALK);
    animator.SetFloat("man_speed_run", tuning::RemoteSettingsValues::MAN_SPEED_RUN);
}

} // namespace lurch::game::entities::systems
