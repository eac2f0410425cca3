#pragma once
// A ball joint for shoulders, hips and the spine: the connected body may twist about `axis`
// (X of the joint frame) within ±twistSpan and swing within an elliptic cone of ±swingSpan1
// about the frame's Z axis and ±swingSpan2 about its Y axis (`secondaryAxis`). Degrees.
// The motor turns the connected body towards `targetRotation` (relative to the rest pose).
#include "engine/physics/Joint.h"

namespace lurch::engine::physics {

class ConeTwistJoint final : public Joint {
    LURCH_TYPE(ConeTwistJoint)
public:
    JointKind Kind() const override { return JointKind::ConeTwist; }

    float SwingSpan1() const { return swingSpan1; }
    void SetSwingSpan1(float degrees);
    float SwingSpan2() const { return swingSpan2; }
    void SetSwingSpan2(float degrees);
    float TwistSpan() const { return twistSpan; }
    void SetTwistSpan(float degrees);
    // Share of the range that is free before the limit starts to push back (0..1).
    float Softness() const { return softness; }
    void SetSoftness(float value);
    // Damping of the free swing and twist motion (0..1 of the relative speed per step).
    float Damping() const { return damping; }
    void SetDamping(float value);

    bool UseMotor() const { return useMotor; }
    void SetUseMotor(bool value);
    core::Quat TargetRotation() const { return targetRotation; }
    void SetTargetRotation(const core::Quat& value);
    // N·m the motor may use.
    float MaxMotorForce() const { return maxMotorForce; }
    void SetMaxMotorForce(float value);

private:
    float swingSpan1 = 45;
    float swingSpan2 = 45;
    float twistSpan = 20;
    float softness = 1;
    float damping = 0.01f;
    bool useMotor = false;
    core::Quat targetRotation = core::IdentityQuat();
    float maxMotorForce = 0;
};

} // namespace lurch::engine::physics
