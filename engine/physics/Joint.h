#pragma once
// Base of the joints. A joint binds the Rigidbody on its own object to `connectedBody`, or,
// when its object has no body, holds the connected body to the object itself: the anchor
// then follows the object wherever scripts move it. With no connected body, a joint on a
// dynamic body holds that body to the world; otherwise it does nothing. The connected body
// can be set and cleared at any time.
//
// The joint frame sits at `anchor` (own object's local space) with X along `axis` and Y along
// `secondaryAxis`. When connected, the current relative pose of the two is taken as the rest
// pose; with `autoConfigureConnectedAnchor` the connected anchor is where the own anchor lies
// at that moment, otherwise `connectedAnchor` (connected object's local space).
#include "engine/core/Component.h"
#include "engine/core/Reflect.h"
#include "engine/core/Ref.h"

namespace lurch::engine::physics {

class Rigidbody;
namespace detail {
struct JointRecord;
class WorldImpl;
class JointBuilder;
} // namespace detail

enum class JointKind { Fixed, Hinge, ConeTwist, Configurable };

class Joint : public core::Component {
    LURCH_TYPE(Joint)
public:
    ~Joint() override;
    bool IsBehaviour() const override { return false; }
    virtual JointKind Kind() const = 0;

    Rigidbody* ConnectedBody() const { return connectedBody.Get(); }
    void SetConnectedBody(Rigidbody* body);
    core::Vec3 Anchor() const { return anchor; }
    void SetAnchor(const core::Vec3& value);
    core::Vec3 Axis() const { return axis; }
    void SetAxis(const core::Vec3& value);
    core::Vec3 SecondaryAxis() const { return secondaryAxis; }
    void SetSecondaryAxis(const core::Vec3& value);
    bool AutoConfigureConnectedAnchor() const { return autoConfigureConnectedAnchor; }
    void SetAutoConfigureConnectedAnchor(bool value);
    core::Vec3 ConnectedAnchor() const { return connectedAnchor; }
    void SetConnectedAnchor(const core::Vec3& value);
    // Whether the two joined bodies still collide with each other.
    bool EnableCollision() const { return enableCollision; }
    void SetEnableCollision(bool value);

    // A constraint is in the simulation now.
    bool IsConnected() const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    // Anchor, axes or connection changed: the constraint is rebuilt before the next step.
    void FrameChanged();
    // Limits, springs, motors or targets changed: re-applied before the next step.
    void SettingsChanged();
    const detail::JointRecord* Record() const { return record; }

private:
    friend class detail::WorldImpl;
    friend class detail::JointBuilder;
    core::Ref<Rigidbody> connectedBody;
    core::Vec3 anchor{0};
    core::Vec3 axis{1, 0, 0};
    core::Vec3 secondaryAxis{0, 1, 0};
    bool autoConfigureConnectedAnchor = true;
    core::Vec3 connectedAnchor{0};
    bool enableCollision = false;
    detail::JointRecord* record = nullptr;
};

} // namespace lurch::engine::physics
