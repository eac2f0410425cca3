/*
 * Links a joint component to the physics world, which is told when the joint is enabled, disabled,
 * destroyed or edited. Edits come in two grades: FrameChanged for anchors, axes and the
 * connection, SettingsChanged for the values of derived joints. Both do nothing while `record` is
 * null, so a joint can be set up before it is enabled and the fields are simply kept.
 */
#include "engine/physics/Joint.h"

#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/WorldOf.h"

namespace lurch::engine::physics {

void Joint::Describe(core::TypeBuilder<Joint>& t) {
    t.Property("connectedBody", [](const Joint& j) { return j.connectedBody; },
               [](Joint& j, core::Ref<Rigidbody> v) { j.SetConnectedBody(v.Get()); });
    t.Property("anchor", [](const Joint& j) { return j.anchor; }, [](Joint& j, core::Vec3 v) { j.SetAnchor(v); });
    t.Property("axis", [](const Joint& j) { return j.axis; }, [](Joint& j, core::Vec3 v) { j.SetAxis(v); });
    t.Property("secondaryAxis", [](const Joint& j) { return j.secondaryAxis; },
               [](Joint& j, core::Vec3 v) { j.SetSecondaryAxis(v); });
    t.Property("autoConfigureConnectedAnchor", [](const Joint& j) { return j.autoConfigureConnectedAnchor; },
               [](Joint& j, bool v) { j.SetAutoConfigureConnectedAnchor(v); });
    t.Property("connectedAnchor", [](const Joint& j) { return j.connectedAnchor; },
               [](Joint& j, core::Vec3 v) { j.SetConnectedAnchor(v); });
    t.Property("enableCollision", [](const Joint& j) { return j.enableCollision; },
               [](Joint& j, bool v) { j.SetEnableCollision(v); });
}

Joint::~Joint() {
    if (record)
        if (auto* world = detail::WorldOf(*this)) world->RemoveJoint(*this);
}

void Joint::SetConnectedBody(Rigidbody* body) {
    // Setting the body already connected is a no-op, so the constraint and its rest pose stay as
    // they are.
    if (connectedBody == body) return;
    connectedBody.Reset(body);
    FrameChanged();
}

void Joint::SetAnchor(const core::Vec3& value) {
    anchor = value;
    FrameChanged();
}

void Joint::SetAxis(const core::Vec3& value) {
    axis = value;
    FrameChanged();
}

void Joint::SetSecondaryAxis(const core::Vec3& value) {
    secondaryAxis = value;
    FrameChanged();
}

void Joint::SetAutoConfigureConnectedAnchor(bool value) {
    autoConfigureConnectedAnchor = value;
    FrameChanged();
}

void Joint::SetConnectedAnchor(const core::Vec3& value) {
    connectedAnchor = value;
    // In automatic mode this value is not used, so no rebuild is asked for. It is still stored,
    // and switching the mode off calls FrameChanged, which brings it into use.
    if (!autoConfigureConnectedAnchor) FrameChanged();
}

void Joint::SetEnableCollision(bool value) {
    enableCollision = value;
    FrameChanged();
}

bool Joint::IsConnected() const {
    if (!record) return false;
    // Changes are queued until the next step, so a joint enabled a moment ago may have no
    // constraint yet; flushing first makes the answer current.
    if (auto* world = detail::WorldOf(*this)) world->Flush();
    // `record` is tested again because it is read after the flush, not before it.
    return record && record->constraint;
}

void Joint::FrameChanged() {
    if (!record) return;
    // The flag is true for a rebuild of the constraint, and false in SettingsChanged to re-apply
    // values to the existing one.
    if (auto* world = detail::WorldOf(*this)) world->JointChanged(*this, true);
}

void Joint::SettingsChanged() {
    if (!record) return;
    if (auto* world = detail::WorldOf(*this)) world->JointChanged(*this, false);
}

void Joint::OnEnable() {
    if (auto* world = detail::WorldOf(*this)) world->AddJoint(*this);
}

void Joint::OnDisable() {
    // Without a record there is nothing to take out of the world.
    if (!record) return;
    if (auto* world = detail::WorldOf(*this)) world->RemoveJoint(*this);
}

} // namespace lurch::engine::physics
