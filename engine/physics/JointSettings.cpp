// Field descriptions of the small joint records (JointLimits, JointSpring, JointMotor, JointDrive).
#include "engine/physics/JointDrive.h"
#include "engine/physics/JointLimits.h"
#include "engine/physics/JointMotor.h"
#include "engine/physics/JointSpring.h"

namespace lurch::engine::physics {

// The entries bind members directly by pointer and pass no setter, unlike the Property entries of
// Rigidbody, so these records offer no place to check a value or react to a change.
void Describe(core::TypeBuilder<JointLimits>& t) {
    t.Field("min", &JointLimits::min);
    t.Field("max", &JointLimits::max);
}

void Describe(core::TypeBuilder<JointSpring>& t) {
    t.Field("spring", &JointSpring::spring);
    t.Field("damper", &JointSpring::damper);
    t.Field("targetPosition", &JointSpring::targetPosition);
}

void Describe(core::TypeBuilder<JointMotor>& t) {
    t.Field("targetVelocity", &JointMotor::targetVelocity);
    t.Field("force", &JointMotor::force);
}

// The name strings stand apart from the member names, so renaming a member in the struct leaves
// the described name as it was.
void Describe(core::TypeBuilder<JointDrive>& t) {
    t.Field("positionSpring", &JointDrive::positionSpring);
    t.Field("positionDamper", &JointDrive::positionDamper);
    t.Field("maximumForce", &JointDrive::maximumForce);
}

} // namespace lurch::engine::physics
