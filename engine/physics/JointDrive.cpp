/*
 * Registers the drive's three fields by member pointer, so writes through reflection notify no
 * joint.
 */
#include "engine/physics/JointDrive.h"

namespace lurch::engine::physics {

void Describe(core::TypeBuilder<JointDrive>& t) {
    t.Field("positionSpring", &JointDrive::positionSpring);
    t.Field("positionDamper", &JointDrive::positionDamper);
    t.Field("maximumForce", &JointDrive::maximumForce);
}

} // namespace lurch::engine::physics
