#pragma once
// The six-axis joint: each linear and angular axis of the joint frame is Locked, Limited or
// Free, with a drive (spring, damper, motor) towards a target. A grab is all six Locked.
// Angular axes are read as X, then Y, then Z Euler angles of the connected frame relative to
// the own frame, so the Y axis is limited to ±90 degrees.
#include "engine/physics/Joint.h"
#include "engine/physics/JointDrive.h"

namespace lurch::engine::physics {

enum class ConfigurableJointMotion { Locked, Limited, Free };

class ConfigurableJoint final : public Joint {
    LURCH_TYPE(ConfigurableJoint)
public:
    JointKind Kind() const override { return JointKind::Configurable; }

    // Axis 0..2: X, Y, Z.
    ConfigurableJointMotion LinearMotion(int axis) const { return linearMotion[Clamp(axis)]; }
    void SetLinearMotion(int axis, ConfigurableJointMotion motion);
    ConfigurableJointMotion AngularMotion(int axis) const { return angularMotion[Clamp(axis)]; }
    void SetAngularMotion(int axis, ConfigurableJointMotion motion);
    // Every axis, linear and angular, at once.
    void SetAllMotions(ConfigurableJointMotion motion);

    // Limited linear axes move within ±linearLimit (m).
    float LinearLimit() const { return linearLimit; }
    void SetLinearLimit(float metres);
    // Limited angular axes, degrees: X in [low, high], Y and Z within ±limit.
    float LowAngularXLimit() const { return lowAngularXLimit; }
    void SetLowAngularXLimit(float degrees);
    float HighAngularXLimit() const { return highAngularXLimit; }
    void SetHighAngularXLimit(float degrees);
    float AngularYLimit() const { return angularYLimit; }
    void SetAngularYLimit(float degrees);
    float AngularZLimit() const { return angularZLimit; }
    void SetAngularZLimit(float degrees);

    JointDrive LinearDrive(int axis) const { return linearDrive[Clamp(axis)]; }
    void SetLinearDrive(int axis, const JointDrive& drive);
    JointDrive AngularDrive(int axis) const { return angularDrive[Clamp(axis)]; }
    void SetAngularDrive(int axis, const JointDrive& drive);

    // Targets in the own joint frame: position (m), rotation of the connected frame,
    // velocities (m/s, rad/s).
    core::Vec3 TargetPosition() const { return targetPosition; }
    void SetTargetPosition(const core::Vec3& value);
    core::Quat TargetRotation() const { return targetRotation; }
    void SetTargetRotation(const core::Quat& value);
    core::Vec3 TargetVelocity() const { return targetVelocity; }
    void SetTargetVelocity(const core::Vec3& value);
    core::Vec3 TargetAngularVelocity() const { return targetAngularVelocity; }
    void SetTargetAngularVelocity(const core::Vec3& value);

private:
    static int Clamp(int axis) { return axis < 0 ? 0 : axis > 2 ? 2 : axis; }

    ConfigurableJointMotion linearMotion[3] = {ConfigurableJointMotion::Free, ConfigurableJointMotion::Free,
                                               ConfigurableJointMotion::Free};
    ConfigurableJointMotion angularMotion[3] = {ConfigurableJointMotion::Free, ConfigurableJointMotion::Free,
                                                ConfigurableJointMotion::Free};
    float linearLimit = 0;
    float lowAngularXLimit = 0;
    float highAngularXLimit = 0;
    float angularYLimit = 0;
    float angularZLimit = 0;
    JointDrive linearDrive[3];
    JointDrive angularDrive[3];
    core::Vec3 targetPosition{0};
    core::Quat targetRotation = core::IdentityQuat();
    core::Vec3 targetVelocity{0};
    core::Vec3 targetAngularVelocity{0};
};

} // namespace lurch::engine::physics
