#include "engine/physics/detail/SceneSync.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/Convert.h"
#include "engine/physics/detail/WorldImpl.h"

namespace lurch::engine::physics::detail {
namespace {

int Depth(const core::Transform& t) {
    int depth = 0;
    for (const core::Transform* p = t.Parent(); p; p = p->Parent()) ++depth;
    return depth;
}

void Refilter(WorldImpl& world, btCollisionObject& object, int layer) {
    int mask = object.getBroadphaseHandle()->m_collisionFilterMask;
    world.RemoveObject(object);
    if (auto* rb = btRigidBody::upcast(&object))
        world.AddBodyObject(*rb, layer, mask != 0);
    else
        world.AddObject(object, layer, mask != 0);
}

// GLM's conversion inlines here; Bullet's getRotation is an out-of-line call per body.
core::Quat RotationOf(const btMatrix3x3& b) {
    glm::mat3 m(b[0][0], b[1][0], b[2][0], b[0][1], b[1][1], b[2][1], b[0][2], b[1][2], b[2][2]);
    return glm::quat_cast(m);
}

// A parent frame without scale (the usual case) is a rotation: it inverts by transposing.
glm::mat3 InverseOf(const glm::mat3& axes) {
    auto near = [](float value, float expected) { return std::abs(value - expected) < 1e-6f; };
    bool rotation = near(glm::dot(axes[0], axes[0]), 1) && near(glm::dot(axes[1], axes[1]), 1) &&
                    near(glm::dot(axes[2], axes[2]), 1) && near(glm::dot(axes[0], axes[1]), 0) &&
                    near(glm::dot(axes[1], axes[2]), 0) && near(glm::dot(axes[0], axes[2]), 0);
    return rotation ? glm::transpose(axes) : glm::inverse(axes);
}

constexpr size_t CACHE_LINE = 64;

void PrefetchBytes(const void* at, size_t size) {
    const char* p = static_cast<const char*>(at);
    for (size_t offset = 0; offset < size; offset += CACHE_LINE) __builtin_prefetch(p + offset);
}

// The passes over all bodies do a few hundred instructions per body on memory that Bullet's
// step has pushed out of the cache, spread over the record, the Bullet body and the
// transform. Asking for the next body's lines while this one is worked on keeps the pass
// from waiting on each of them in turn.
void PrefetchBody(const std::vector<BodyRecord*>& order, size_t i) {
    if (i + 2 < order.size()) __builtin_prefetch(order[i + 2]); // the next call reads its pointers
    if (i + 1 >= order.size()) return;
    const BodyRecord& b = *order[i + 1];
    __builtin_prefetch(&b);
    __builtin_prefetch(&b.lastPosition);
    __builtin_prefetch(&b.lastGood);
    __builtin_prefetch(&b.comInverse);
    if (const btRigidBody* rb = b.rb.get()) {
        PrefetchBytes(rb, CACHE_LINE * 4); // pose, flags, activation state
        __builtin_prefetch(&rb->getLinearVelocity());
        __builtin_prefetch(&rb->getAngularVelocity());
    }
    PrefetchBytes(b.transform, sizeof(core::Transform));
}

} // namespace

const char* SceneSync::Fault(const BodyRecord& b, bool beforeStep) const {
    const btRigidBody& rb = *b.rb;
    const btTransform& pose = rb.getWorldTransform();
    const btMatrix3x3& basis = pose.getBasis();
    // A NaN or infinity anywhere makes the sum one too: a single test per body and step.
    btVector3 sum = pose.getOrigin() + basis[0] + basis[1] + basis[2] + rb.getLinearVelocity() + rb.getAngularVelocity();
    if (!IsFinite(sum)) {
        if (!IsFinite(pose)) return "its pose is not finite";
        if (!IsFinite(rb.getLinearVelocity()) || !IsFinite(rb.getAngularVelocity())) return "its velocity is not finite";
    }
    if (beforeStep && !IsFinite(rb.getTotalForce() + rb.getTotalTorque())) return "a force or torque on it is not finite";
    float bound = world.Settings().worldBound;
    if (pose.getOrigin().length2() > bound * bound) return "it went farther than the world bound of the physics settings";
    return nullptr;
}

void SceneSync::Teleport(BodyRecord& b, const btTransform& objectPose) {
    btRigidBody& rb = *b.rb;
    btTransform pose = objectPose * b.comOffset;
    rb.setWorldTransform(pose);
    // Also the previous pose: a kinematic body gets no velocity from a jump.
    rb.setInterpolationWorldTransform(pose);
    if (!rb.isKinematicObject()) rb.activate(true);
    world.Dynamics().updateSingleAabb(&rb);
    b.lastGood = pose;
    PlaceFollowers(b);
}

void SceneSync::PlaceFollowers(BodyRecord& b) {
    if (!b.hasFollowers) return;
    for (ColliderRecord* c : b.colliders)
        if (c->object && c->inWorld) {
            c->object->setWorldTransform(b.rb->getWorldTransform() * c->local);
            world.Dynamics().updateSingleAabb(c->object.get());
        }
}

void SceneSync::ReadTransforms(bool beforeStep) {
    auto& order = world.BodyOrder();
    bool reorder = false;
    for (size_t i = 0; i < order.size(); ++i) {
        PrefetchBody(order, i);
        BodyRecord* b = order[i];
        core::Transform& t = *b->transform;
        int depth = Depth(t);
        if (depth != b->depth) {
            b->depth = depth;
            reorder = true;
        }
        if (!b->rb || !b->inWorld) continue;
        btRigidBody& rb = *b->rb;
        int layer = WorldImpl::LayerOf(*b->object);
        if (layer != b->layer) {
            b->layer = layer;
            Refilter(world, rb, layer);
        }
        core::Vec3 position = t.Position();
        core::Quat rotation = t.Rotation();
        if (position != b->lastPosition || rotation != b->lastRotation) {
            if (!IsFinite(position) || !IsFinite(rotation)) {
                world.Freeze(*b, "a script gave its transform a non-finite pose");
                continue;
            }
            Teleport(*b, ToBt(position, rotation));
            b->lastPosition = position;
            b->lastRotation = rotation;
        }
        if (!beforeStep) continue;
        if (b->pendingMove || b->pendingRotate) {
            core::Vec3 p = b->pendingMove ? b->movePosition : b->lastPosition;
            core::Quat q = b->pendingRotate ? glm::normalize(b->moveRotation) : b->lastRotation;
            b->pendingMove = b->pendingRotate = false;
            if (!IsFinite(p) || !IsFinite(q)) {
                world.Freeze(*b, "MovePosition/MoveRotation was given a non-finite pose");
                continue;
            }
            if (rb.isKinematicObject()) {
                // Only the new pose: Bullet derives the velocity that pushes what is in the way.
                rb.setWorldTransform(ToBt(p, q) * b->comOffset);
                b->kinematicMoved = true;
            } else {
                Teleport(*b, ToBt(p, q));
            }
        }
        if (rb.isKinematicObject()) continue;
        // Only scripts change a body between steps, through the Rigidbody, which marks it.
        if (b->touched) {
            b->touched = false;
            if (const char* fault = Fault(*b, true)) {
                world.Freeze(*b, fault);
                continue;
            }
        }
        b->preStepVelocity = rb.getLinearVelocity();
    }
    if (reorder)
        std::stable_sort(order.begin(), order.end(), [](const BodyRecord* a, const BodyRecord* b) {
            return a->depth != b->depth ? a->depth < b->depth : a->seq < b->seq;
        });

    for (auto& c : world.Colliders()) {
        if (!c->object || !c->inWorld) continue;
        int layer = WorldImpl::LayerOf(c->collider->GetSceneObject());
        if (layer != c->layer) {
            c->layer = layer;
            Refilter(world, *c->object, layer);
        }
        if (c->body) continue; // rides on its body
        core::Transform& t = *c->transform;
        core::Vec3 position = t.Position();
        core::Quat rotation = t.Rotation();
        if (position == c->lastPosition && rotation == c->lastRotation) continue;
        if (!IsFinite(position) || !IsFinite(rotation)) continue; // keeps its last good place
        c->lastPosition = position;
        c->lastRotation = rotation;
        c->object->setWorldTransform(ToBt(position, rotation) * btTransform(btQuaternion::getIdentity(), c->centerOffset));
        world.Dynamics().updateSingleAabb(c->object.get());
    }
}

void SceneSync::WriteBack() {
    // The order is by depth, so siblings mostly come one after another: their parent's frame
    // is inverted once for the run. The parent is final by then (it and everything above it
    // came earlier), so this gives exactly what inverting it for each child would.
    const core::Transform* parent = nullptr;
    core::Vec3 parentOrigin(0);
    glm::mat3 toParent(1);
    core::Quat parentInverse(1, 0, 0, 0);
    const auto& order = world.BodyOrder();
    for (size_t i = 0; i < order.size(); ++i) {
        PrefetchBody(order, i);
        BodyRecord* b = order[i];
        if (!b->rb || !b->inWorld) continue;
        btRigidBody& rb = *b->rb;
        if (rb.isKinematicObject()) {
            if (!b->kinematicMoved) continue;
            b->kinematicMoved = false;
        } else {
            if (const char* fault = Fault(*b, false)) {
                world.Freeze(*b, fault);
                continue;
            }
            b->lastGood = rb.getWorldTransform();
            // A body that fell asleep this step still has its last move to write.
            bool active = rb.isActive();
            if (!active && !b->awake) continue;
            b->awake = active;
        }
        const btTransform& simulated = rb.getWorldTransform();
        btTransform shifted;
        const btTransform& pose = b->comIsOrigin ? simulated : (shifted = simulated * b->comInverse);
        core::Transform& t = *b->transform;
        core::Vec3 position = ToVec(pose.getOrigin());
        core::Quat rotation = RotationOf(pose.getBasis());
        if (const core::Transform* above = t.Parent()) {
            if (above != parent) {
                // What SetPosition/SetRotation do, without their full 4×4 inverse.
                parent = above;
                const core::Mat4& frame = above->LocalToWorldMatrix();
                parentOrigin = core::Vec3(frame[3]);
                toParent = InverseOf(glm::mat3(frame));
                parentInverse = glm::inverse(above->Rotation());
            }
            t.SetLocalPosition(toParent * (position - parentOrigin));
            t.SetLocalRotation(parentInverse * rotation);
        } else {
            t.SetLocalPosition(position);
            t.SetLocalRotation(rotation);
        }
        b->lastPosition = t.Position();
        b->lastRotation = t.Rotation();
        PlaceFollowers(*b);
    }
}

} // namespace lurch::engine::physics::detail
