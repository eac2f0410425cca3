/*
 * Stores the motions, limits, drives and targets of a six-axis joint and reports each write
 * through SettingsChanged. Per-axis values sit in arrays of three, linear and angular apart,
 * indexed 0 to 2 for X, Y and Z. Properties reach them through the same public accessors as
 * scripts do, so both paths share the index clamping and the change notice.
 */
#include "engine/physics/ConfigurableJoint.h"

namespace lurch::engine::physics {

void ConfigurableJoint::Describe(core::TypeBuilder<ConfigurableJoint>& t) {
    using J = ConfigurableJoint;
    using M = ConfigurableJointMotion;
    t.Base<Joint>();
    // The position in each of these four tables is the axis number handed to the accessors, so the
    // order must stay X, Y, Z.
    static const char* const linearMotions[] = {"xMotion", "yMotion", "zMotion"};
    static const char* const angularMotions[] = {"angularXMotion", "angularYMotion", "angularZMotion"};
    static const char* const linearDrives[] = {"xDrive", "yDrive", "zDrive"};
    static const char* const angularDrives[] = {"angularXDrive", "angularYDrive", "angularZDrive"};
    // Each lambda captures `axis` by value and so keeps its own number after the loop ends: the
    // pass with axis 1 binds "yMotion" and "angularYMotion" to index 1. A capture by reference
    // would dangle.
    for (int axis = 0; axis < 3; ++axis) {
        t.Property(linearMotions[axis], [axis](const J& j) { return j.LinearMotion(axis); },
                   [axis](J& j, M v) { j.SetLinearMotion(axis, v); });
        t.Property(angularMotions[axis], [axis](const J& j) { return j.AngularMotion(axis); },
                   [axis](J& j, M v) { j.SetAngularMotion(axis, v); });
    }
    t.Property("linearLimit", [](const J& j) { return j.linearLimit; }, [](J& j, float v) { j.SetLinearLimit(v); });
    t.Property("lowAngularXLimit", [](const J& j) { return j.lowAngularXLimit; },
               [](J& j, float v) { j.SetLowAngularXLimit(v); });
    t.Property("highAngularXLimit", [](const J& j) { return j.highAngularXLimit; },
               [](J& j, float v) { j.SetHighAngularXLimit(v); });
    t.Property("angularYLimit", [](const J& j) { return j.angularYLimit; }, [](J& j, float v) { j.SetAngularYLimit(v); });
    t.Property("angularZLimit", [](const J& j) { return j.angularZLimit; }, [](J& j, float v) { j.SetAngularZLimit(v); });
    // Same scheme for the drives; a JointDrive is read and written as a whole, so changing one of
    // its fields means setting the full struct again.
    for (int axis = 0; axis < 3; ++axis) {
        t.Property(linearDrives[axis], [axis](const J& j) { return j.LinearDrive(axis); },
                   [axis](J& j, JointDrive v) { j.SetLinearDrive(axis, v); });
        t.Property(angularDrives[axis], [axis](const J& j) { return j.AngularDrive(axis); },
                   [axis](J& j, JointDrive v) { j.SetAngularDrive(axis, v); });
    }
    t.Property("targetPosition", [](const J& j) { return j.targetPosition; },
               [](J& j, core::Vec3 v) { j.SetTargetPosition(v); });
    t.Property("targetRotation", [](const J& j) { return j.targetRotation; },
               [](J& j, core::Quat v) { j.SetTargetRotation(v); });
    t.Property("targetVelocity", [](const J& j) { return j.targetVelocity; },
               [](J& j, core::Vec3 v) { j.SetTargetVelocity(v); });
    t.Property("targetAngularVelocity", [](const J& j) { return j.targetAngularVelocity; },
               [](J& j, core::Vec3 v) { j.SetTargetAngularVelocity(v); });
}

void ConfigurableJoint::SetLinearMotion(int axis, ConfigurableJointMotion motion) {
    // Clamp keeps the index inside the array: -1 writes X and 5 writes Z, rather than touching
    // other memory.
    linearMotion[Clamp(axis)] = motion;
    SettingsChanged();
}

void ConfigurableJoint::SetAngularMotion(int axis, ConfigurableJointMotion motion) {
    angularMotion[Clamp(axis)] = motion;
    SettingsChanged();
}

// Writes all six entries before a single SettingsChanged, where the per-axis setters would send
// six. Limits, drives and targets keep their values, so a joint that is locked and later set to
// Limited gets its old ranges back.
void ConfigurableJoint::SetAllMotions(ConfigurableJointMotion motion) {
    for (int axis = 0; axis < 3; ++axis) linearMotion[axis] = angularMotion[axis] = motion;
    SettingsChanged();
}

// One distance is shared by the three linear axes; it has meaning for those set to Limited.
void ConfigurableJoint::SetLinearLimit(float metres) {
    linearLimit = metres;
    SettingsChanged();
}

// The low and high ends are stored independently and not compared here. Moving the range from [0,
// 10] to [20, 30] by setting the low end first passes through [20, 10] until the high end is set,
// so make both calls before the next step.
void ConfigurableJoint::SetLowAngularXLimit(float degrees) {
    lowAngularXLimit = degrees;
    SettingsChanged();
}

void ConfigurableJoint::SetHighAngularXLimit(float degrees) {
    highAngularXLimit = degrees;
    SettingsChanged();
}

void ConfigurableJoint::SetAngularYLimit(float degrees) {
    angularYLimit = degrees;
    SettingsChanged();
}

void ConfigurableJoint::SetAngularZLimit(float degrees) {
    angularZLimit = degrees;
    SettingsChanged();
}

// The drive is copied into the joint, so later edits to the caller's struct have no effect until
// it is set again.
void ConfigurableJoint::SetLinearDrive(int axis, const JointDrive& drive) {
    linearDrive[Clamp(axis)] = drive;
    SettingsChanged();
}

void ConfigurableJoint::SetAngularDrive(int axis, const JointDrive& drive) {
    angularDrive[Clamp(axis)] = drive;
    SettingsChanged();
}

// Targets are stored even when the drives have zero spring and damper, which is their default;
// they can be set before or after the drives.
void ConfigurableJoint::SetTargetPosition(const core::Vec3& value) {
    targetPosition = value;
    SettingsChanged();
}

void ConfigurableJoint::SetTargetRotation(const core::Quat& value) {
    targetRotation = value;
    SettingsChanged();
}

void ConfigurableJoint::SetTargetVelocity(const core::Vec3& value) {
    targetVelocity = value;
    SettingsChanged();
}

void ConfigurableJoint::SetTargetAngularVelocity(const core::Vec3& value) {
    targetAngularVelocity = value;
    SettingsChanged();
}

} // namespace lurch::engine::physics
