/*
 * Keeps a hinge's limits, spring and motor, each paired with a flag that turns it on, and reports
 * writes through SettingsChanged. It also reads the current angle back from the simulation, which
 * needs a live constraint.
 */
#include "engine/physics/HingeJoint.h"

#include "engine/physics/detail/JointBuilder.h"
#include "engine/physics/detail/WorldOf.h"

namespace lurch::engine::physics {

void HingeJoint::Describe(core::TypeBuilder<HingeJoint>& t) {
    t.Base<Joint>();
    t.Property("useLimits", [](const HingeJoint& j) { return j.useLimits; }, [](HingeJoint& j, bool v) { j.SetUseLimits(v); });
    t.Property("limits", [](const HingeJoint& j) { return j.limits; }, [](HingeJoint& j, JointLimits v) { j.SetLimits(v); });
    t.Property("useSpring", [](const HingeJoint& j) { return j.useSpring; }, [](HingeJoint& j, bool v) { j.SetUseSpring(v); });
    t.Property("spring", [](const HingeJoint& j) { return j.spring; }, [](HingeJoint& j, JointSpring v) { j.SetSpring(v); });
    t.Property("useMotor", [](const HingeJoint& j) { return j.useMotor; }, [](HingeJoint& j, bool v) { j.SetUseMotor(v); });
    t.Property("motor", [](const HingeJoint& j) { return j.motor; }, [](HingeJoint& j, JointMotor v) { j.SetMotor(v); });
    // Read-only because the angle is measured from the simulation, not stored in a field.
    t.ReadOnlyProperty("angle", [](const HingeJoint& j) { return j.Angle(); });
}

void HingeJoint::SetUseLimits(bool value) {
    useLimits = value;
    SettingsChanged();
}

// Values can be set while their flag is off; they are kept and the flag is left alone.
void HingeJoint::SetLimits(const JointLimits& value) {
    limits = value;
    SettingsChanged();
}

void HingeJoint::SetUseSpring(bool value) {
    useSpring = value;
    SettingsChanged();
}

void HingeJoint::SetSpring(const JointSpring& value) {
    spring = value;
    SettingsChanged();
}

void HingeJoint::SetUseMotor(bool value) {
    useMotor = value;
    SettingsChanged();
}

void HingeJoint::SetMotor(const JointMotor& value) {
    motor = value;
    SettingsChanged();
}

float HingeJoint::Angle() const {
    // This check must come first: it flushes pending world changes and, when true, guarantees that
    // Record() is not null for the dereference below.
    if (!IsConnected()) return 0;
    // HingeAngle works in radians: a quarter turn of about 1.571 comes out as 90.
    return detail::JointBuilder::HingeAngle(*Record()) * core::RAD2DEG;
}

} // namespace lurch::engine::physics
