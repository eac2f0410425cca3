#pragma once
// Holds the connected body rigidly at its relative pose of the moment it was connected.
#include "engine/physics/Joint.h"

namespace lurch::engine::physics {

class FixedJoint final : public Joint {
    LURCH_TYPE(FixedJoint)
public:
    JointKind Kind() const override { return JointKind::Fixed; }
};

} // namespace lurch::engine::physics
