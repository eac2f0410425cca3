#pragma once
// The Bullet world behind a PhysicsWorld and the records of every enabled collider, body and
// joint. Structure changes (enable, disable, shape edits) are queued and applied by Flush,
// before each step and query, so a scene can be assembled in any order.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>

#include "engine/core/Ref.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/detail/BodyRecord.h"
#include "engine/physics/detail/ColliderRecord.h"
#include "engine/physics/detail/JointRecord.h"

class btDefaultCollisionConfiguration;
class btCollisionDispatcher;
class btDbvtBroadphase;
class btSequentialImpulseConstraintSolver;

namespace lurch::engine::core {
class Runtime;
class SceneObject;
} // namespace lurch::engine::core

namespace lurch::engine::physics {
class Collider;
class Rigidbody;
class Joint;
} // namespace lurch::engine::physics

namespace lurch::engine::physics::detail {

class BodyBuilder;
class JointBuilder;
class ContactTracker;
class SceneSync;
struct LayerFilter;

class WorldImpl {
public:
    WorldImpl(core::Runtime& runtime, const PhysicsSettings& settings);
    ~WorldImpl();

    core::Runtime& GetRuntime() const { return runtime; }
    const PhysicsSettings& Settings() const { return settings; }
    btDiscreteDynamicsWorld& Dynamics() const { return *world; }
    btCollisionDispatcher& Dispatcher() const { return *dispatcher; }
    uint64_t StepCount() const { return steps; }

    // From the components.
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void ColliderChanged(Collider& collider);
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    void BodyChanged(Rigidbody& body);
    void AddJoint(Joint& joint);
    void RemoveJoint(Joint& joint);
    void JointChanged(Joint& joint, bool frame);
    // Picks up components that were enabled before the world existed.
    void AdoptExisting();

    void Flush();
    // Flush, then poses of moved transforms.
    void SyncTransforms();
    void Step(float dt);

    void SetGravity(const btVector3& gravity);
    void SetLayersCollide(int layerA, int layerB, bool collide);
    bool LayersCollide(int layerA, int layerB) const;
    void IgnoreCollision(Collider& a, Collider& b, bool ignore);
    // The layer of an object, clamped to 0..31 (an out-of-range layer is logged).
    static int LayerOf(const core::SceneObject& object);
    int Group(int layer) const { return int(1u << layer); }
    int Mask(int layer) const { return int(settings.layerCollisionMatrix[size_t(layer)]); }

    // Bullet membership, with this world's layer filter.
    void AddObject(btCollisionObject& object, int layer, bool collides);
    void AddBodyObject(btRigidBody& body, int layer, bool collides);
    void RemoveObject(btCollisionObject& object);
    // Out of the simulation for good (until re-enabled), with a log line naming the object.
    void Freeze(BodyRecord& record, const std::string& reason);
    // Bullet starts each step from the contact impulses of the last one. After a mass change
    // those belong to another body: pushed onto a lighter one they would fling it away.
    void ForgetContactImpulses(const btCollisionObject& object);
    // The Bullet object a collider's contacts come from.
    static btCollisionObject* ObjectOf(const ColliderRecord& record);
    // Restores the ignore pairs on freshly built objects.
    void ApplyIgnores();
    void ForgetIgnores(btCollisionObject& object);

    void QueueBody(BodyRecord& record);
    void QueueJoint(JointRecord& record, bool frame);
    void QueueJointsOf(const BodyRecord& record);
    static BodyRecord* RecordOf(const Rigidbody& body);
    // The nearest enabled body at or above the collider's object.
    BodyRecord* FindBodyFor(const Collider& collider) const;

    std::vector<std::unique_ptr<ColliderRecord>>& Colliders() { return colliders; }
    std::vector<BodyRecord*>& BodyOrder() { return bodyOrder; }
    std::vector<std::unique_ptr<JointRecord>>& Joints() { return joints; }
    BodyBuilder& Builder() { return *builder; }
    JointBuilder& JointParts() { return *jointBuilder; }
    ContactTracker& Contacts() { return *contacts; }

private:
    void QueueCollider(ColliderRecord& record);
    void PlaceCollider(ColliderRecord& record);
    void DetachCollider(ColliderRecord& record);
    void RefreshAllFilters();

    core::Runtime& runtime;
    PhysicsSettings settings;
    std::unique_ptr<btDefaultCollisionConfiguration> configuration;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btDbvtBroadphase> broadphase;
    std::unique_ptr<LayerFilter> filter;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;

    std::vector<std::unique_ptr<ColliderRecord>> colliders;
    std::vector<std::unique_ptr<BodyRecord>> bodies;
    std::vector<BodyRecord*> bodyOrder; // parents before children, for writing poses back
    std::vector<std::unique_ptr<JointRecord>> joints;
    std::vector<ColliderRecord*> queuedColliders;
    std::vector<BodyRecord*> queuedBodies;
    std::vector<JointRecord*> queuedJoints;
    std::vector<std::pair<core::Ref<Collider>, core::Ref<Collider>>> ignoredPairs;

    std::unique_ptr<BodyBuilder> builder;
    std::unique_ptr<JointBuilder> jointBuilder;
    std::unique_ptr<ContactTracker> contacts;
    std::unique_ptr<SceneSync> sync;
    uint64_t nextSeq = 1;
    uint64_t steps = 0;
    bool flushing = false;
    // The change counts when the poses were last read, for SyncTransforms to tell that a new
    // read would find nothing; anything built since makes the next read a full one.
    uint64_t readTransformChanges = 0;
    uint64_t readLayerChanges = 0;
    bool posesRead = false;
    void NotePosesRead();
};

} // namespace lurch::engine::physics::detail
