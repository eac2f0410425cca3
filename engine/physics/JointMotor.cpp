/*
 * Registers the motor's speed and force as plain fields, with no setters.
 */
#include "engine/physics/JointMotor.h"

namespace lurch::engine::physics {

void Describe(core::TypeBuilder<JointMotor>& t) {
    t.Field("targetVelocity", &JointMotor::targetVelocity);
    t.Field("force", &JointMotor::force);
}

} // namespace lurch::engine::physics
