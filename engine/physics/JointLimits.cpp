/*
 * Registers both ends of the range as plain fields, without comparing them.
 */
#include "engine/physics/JointLimits.h"

namespace lurch::engine::physics {

void Describe(core::TypeBuilder<JointLimits>& t) {
    t.Field("min", &JointLimits::min);
    t.Field("max", &JointLimits::max);
}

} // namespace lurch::engine::physics
