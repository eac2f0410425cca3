/*
 * Holds the limits and motor values of a cone-twist joint and tells the base class about each
 * write. The setters go through SettingsChanged, not FrameChanged, so the world is told that the
 * joint's frame and connection are unchanged. Nothing is computed here: angles stay in degrees as
 * given.
 */
#include "engine/physics/ConeTwistJoint.h"

namespace lurch::engine::physics {

void ConeTwistJoint::Describe(core::TypeBuilder<ConeTwistJoint>& t) {
    using J = ConeTwistJoint;
    t.Base<Joint>();
    t.Property("swingSpan1", [](const J& j) { return j.swingSpan1; }, [](J& j, float v) { j.SetSwingSpan1(v); });
    t.Property("swingSpan2", [](const J& j) { return j.swingSpan2; }, [](J& j, float v) { j.SetSwingSpan2(v); });
    t.Property("twistSpan", [](const J& j) { return j.twistSpan; }, [](J& j, float v) { j.SetTwistSpan(v); });
    t.Property("softness", [](const J& j) { return j.softness; }, [](J& j, float v) { j.SetSoftness(v); });
    t.Property("damping", [](const J& j) { return j.damping; }, [](J& j, float v) { j.SetDamping(v); });
    // The motor is described by three separate properties; switching it off leaves the target and
    // the force stored for the next time it is switched on.
    t.Property("useMotor", [](const J& j) { return j.useMotor; }, [](J& j, bool v) { j.SetUseMotor(v); });
    t.Property("targetRotation", [](const J& j) { return j.targetRotation; },
               [](J& j, core::Quat v) { j.SetTargetRotation(v); });
    t.Property("maxMotorForce", [](const J& j) { return j.maxMotorForce; }, [](J& j, float v) { j.SetMaxMotorForce(v); });
}

void ConeTwistJoint::SetSwingSpan1(float degrees) {
    swingSpan1 = degrees;
    SettingsChanged();
}

void ConeTwistJoint::SetSwingSpan2(float degrees) {
    swingSpan2 = degrees;
    SettingsChanged();
}

void ConeTwistJoint::SetTwistSpan(float degrees) {
    twistSpan = degrees;
    SettingsChanged();
}

void ConeTwistJoint::SetSoftness(float value) {
    softness = value;
    SettingsChanged();
}

void ConeTwistJoint::SetDamping(float value) {
    damping = value;
    SettingsChanged();
}

void ConeTwistJoint::SetUseMotor(bool value) {
    useMotor = value;
    SettingsChanged();
}

// A script may call this repeatedly to steer the motor, since the change is reported as a setting
// and does not ask for a new joint frame.
void ConeTwistJoint::SetTargetRotation(const core::Quat& value) {
    targetRotation = value;
    SettingsChanged();
}

// The default is 0, so useMotor alone gives the motor no torque to work with.
void ConeTwistJoint::SetMaxMotorForce(float value) {
    maxMotorForce = value;
    SettingsChanged();
}

} // namespace lurch::engine::physics
