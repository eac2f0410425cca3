#pragma once
// A simulated body. Its colliders are those on its object and below it (down to the next
// body). Dynamic bodies are moved by the world and written back to their transform after each
// step; setting the transform from a script teleports the body. Kinematic bodies follow their
// transform (a teleport) or MovePosition/MoveRotation (a move that pushes what it meets).
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"

namespace lurch::engine::physics {

namespace detail {
struct BodyRecord;
class WorldImpl;
class BodyBuilder;
} // namespace detail

enum class ForceMode {
    Force,          // newtons, over the next step
    Acceleration,   // m/s², over the next step, whatever the mass
    Impulse,        // N·s, at once
    VelocityChange, // m/s, at once, whatever the mass
};

// Axes the solver may not move or turn the body along (world axes).
enum class RigidbodyConstraints : int {
    None = 0,
    FreezePositionX = 1 << 1,
    FreezePositionY = 1 << 2,
    FreezePositionZ = 1 << 3,
    FreezeRotationX = 1 << 4,
    FreezeRotationY = 1 << 5,
    FreezeRotationZ = 1 << 6,
    FreezePosition = (1 << 1) | (1 << 2) | (1 << 3),
    FreezeRotation = (1 << 4) | (1 << 5) | (1 << 6),
    FreezeAll = FreezePosition | FreezeRotation,
};
inline RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return RigidbodyConstraints(int(a) | int(b));
}
inline bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) { return (int(set) & int(flag)) == int(flag); }

class Rigidbody final : public core::Component {
    LURCH_TYPE(Rigidbody)
public:
    // Bullet takes a mass of 0 for an immovable body, so a dynamic body gets at least this
    // (kg). The game sets 0 on every part of a ragdoll to make it weightless while a joint
    // drags it by the hand. A ragdoll whose parts all weigh the same moves alike at any mass
    // (tried down to 1e-12 kg); what fails is a weightless part joined to an ordinary one:
    // the iterative solver holds joints only up to about 100:1, so at 1 g a joint next to a
    // 1 kg part stretches by a metre. 10 g keeps that case sound and is still nothing against
    // a 70 kg runner (11 parts weigh 0.11 kg).
    static constexpr float MIN_DYNAMIC_MASS = 0.01f;

    ~Rigidbody() override;
    bool IsBehaviour() const override { return false; }

    float Mass() const { return mass; }
    void SetMass(float kilograms);
    // The mass the solver uses: max(Mass(), MIN_DYNAMIC_MASS), or 0 for a kinematic body.
    float SimulatedMass() const;
    // Velocity decays as exp(-drag · t); angular drag likewise.
    float Drag() const { return drag; }
    void SetDrag(float perSecond);
    float AngularDrag() const { return angularDrag; }
    void SetAngularDrag(float perSecond);
    bool UseGravity() const { return useGravity; }
    void SetUseGravity(bool value);
    bool IsKinematic() const { return isKinematic; }
    void SetIsKinematic(bool value);
    RigidbodyConstraints Constraints() const { return constraints; }
    void SetConstraints(RigidbodyConstraints value);
    // Below this speed (m/s, and the same in rad/s × 1.25) for 2 s a body falls asleep;
    // 0 keeps it awake for good.
    float SleepThreshold() const { return sleepThreshold; }
    void SetSleepThreshold(float value);

    // Of the centre of mass, in world space; angular in rad/s.
    core::Vec3 Velocity() const;
    void SetVelocity(const core::Vec3& value);
    core::Vec3 AngularVelocity() const;
    void SetAngularVelocity(const core::Vec3& value);
    // Both velocities to zero.
    void ResetVelocity();
    core::Vec3 GetPointVelocity(const core::Vec3& worldPoint) const;

    void AddForce(const core::Vec3& force, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const core::Vec3& force, const core::Vec3& worldPosition, ForceMode mode = ForceMode::Force);
    void AddTorque(const core::Vec3& torque, ForceMode mode = ForceMode::Force);

    // Kinematic bodies reach the pose over the next step (pushing what is in the way);
    // dynamic ones are teleported there at the next step.
    void MovePosition(const core::Vec3& position);
    void MoveRotation(const core::Quat& rotation);
    core::Vec3 Position() const;
    core::Quat Rotation() const;

    core::Vec3 WorldCenterOfMass() const;
    // Principal moments (kg·m²) and the rotation of their axes relative to the object.
    core::Vec3 InertiaTensor() const;
    core::Quat InertiaTensorRotation() const;

    void Sleep();
    void WakeUp();
    bool IsSleeping() const;
    // The world took the body out of the simulation (its state went NaN or it left the
    // world's bounds). It stays out until the component is disabled and enabled again.
    bool IsFrozen() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class detail::WorldImpl;
    friend class detail::BodyBuilder;
    // The simulated body, after pending structure changes are applied; null without a world.
    detail::BodyRecord* Simulated() const;
    void ApplyMaterial(); // damping, gravity, factors, sleeping: the in-place settings

    float mass = 1;
    float drag = 0;
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    float sleepThreshold = 0.8f;
    // Kept while no simulated body exists (no world yet, or between rebuilds).
    core::Vec3 velocity{0};
    core::Vec3 angularVelocity{0};
    detail::BodyRecord* record = nullptr;
};

} // namespace lurch::engine::physics
