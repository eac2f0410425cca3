#pragma once
// One rotational freedom about `axis`. The angle is the connected body's turn relative to
// this one about the axis (right-handed, degrees, 0 at connection).
#include "engine/physics/Joint.h"
#include "engine/physics/JointLimits.h"
#include "engine/physics/JointMotor.h"
#include "engine/physics/JointSpring.h"

namespace lurch::engine::physics {

class HingeJoint final : public Joint {
    LURCH_TYPE(HingeJoint)
public:
    JointKind Kind() const override { return JointKind::Hinge; }

    bool UseLimits() const { return useLimits; }
    void SetUseLimits(bool value);
    JointLimits Limits() const { return limits; }
    void SetLimits(const JointLimits& value);
    bool UseSpring() const { return useSpring; }
    void SetUseSpring(bool value);
    JointSpring Spring() const { return spring; }
    void SetSpring(const JointSpring& value);
    bool UseMotor() const { return useMotor; }
    void SetUseMotor(bool value);
    JointMotor Motor() const { return motor; }
    void SetMotor(const JointMotor& value);

    // Current angle in degrees; 0 while not connected.
    float Angle() const;

private:
    bool useLimits = false;
    JointLimits limits;
    bool useSpring = false;
    JointSpring spring;
    bool useMotor = false;
    JointMotor motor;
};

} // namespace lurch::engine::physics
