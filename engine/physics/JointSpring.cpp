/*
 * Binds the plain floats of a hinge spring to their names by member pointer, without setters.
 */
#include "engine/physics/JointSpring.h"

namespace lurch::engine::physics {

void Describe(core::TypeBuilder<JointSpring>& t) {
    t.Field("spring", &JointSpring::spring);
    t.Field("damper", &JointSpring::damper);
    t.Field("targetPosition", &JointSpring::targetPosition);
}

} // namespace lurch::engine::physics
