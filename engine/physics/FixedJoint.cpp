/*
 * Registers the fixed joint, which adds no properties to Joint's.
 */
#include "engine/physics/FixedJoint.h"

namespace lurch::engine::physics {

void FixedJoint::Describe(core::TypeBuilder<FixedJoint>& t) { t.Base<Joint>(); }

} // namespace lurch::engine::physics
