/*
 * Turns a body record with its colliders, or a single static collider, into Bullet objects in the
 * world, and takes them out again. Build splits the colliders into solids, which form the rigid
 * body's shape, and triggers, which get collision objects of their own that ride on it. Both are
 * placed relative to a body frame that may differ from the object's. Destroy must run before a
 * body is built again, as Build itself takes nothing out of the world; BuildStatic clears its own
 * leftovers first. Bullet holds plain pointers to shapes, bodies and records, so these must
 * outlive its use of them.
 */
#include "engine/physics/detail/BodyBuilder.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/Convert.h"
#include "engine/physics/detail/JointBuilder.h"
#include "engine/physics/detail/WorldImpl.h"

namespace lurch::engine::physics::detail {
namespace {

// Inertia per kilogram of a body with no solid collider: a sphere of 0.5 m.
const btVector3 BARE_INERTIA(0.1f, 0.1f, 0.1f);

std::string Describe(const Collider& collider) {
    return std::string(collider.TypeName()) + " on " + collider.GetSceneObject().Path();
}

// Logs when the layer used for collisions differs from the object's own, such as an object on
// layer 40.
int CheckedLayer(const core::SceneObject& object) {
    int layer = WorldImpl::LayerOf(object);
    if (layer != object.Layer())
        core::Log::Error("Physics: " + object.Path() + " is on layer " + std::to_string(object.Layer()) +
                         ", outside 0..31; it collides as layer 0");
    return layer;
}

// Holds a usable collider and its pose until all solids are known, since only then can the body
// frame be chosen.
struct Part {
    ColliderRecord* record;
    btTransform local; // in the body object's unscaled frame
};

} // namespace

void BodyBuilder::Build(BodyRecord& b) {
    Rigidbody& body = *b.body;
    core::Transform& t = body.GetTransform();
    core::Vec3 position = t.Position();
    core::Quat rotation = t.Rotation();
    // Leaves before any Bullet object is made, so after a Destroy the record has no rigid body and
    // the next Destroy returns at once.
    if (!IsFinite(position) || !IsFinite(rotation)) {
        core::Log::Error("Physics: body " + body.GetSceneObject().Path() + " has a non-finite pose; it is not simulated");
        return;
    }
    b.layer = CheckedLayer(body.GetSceneObject());
    btTransform objectPose = ToBt(position, rotation);
    btTransform objectInverse = objectPose.inverse();
    bool kinematic = body.IsKinematic();

    std::vector<Part> solids, triggers;
    // Old indices and shapes are cleared first, so a collider skipped below is left without
    // either.
    for (ColliderRecord* c : b.colliders) {
        c->childIndex = -1;
        c->shape.reset();
        Collider& collider = *c->collider;
        core::Transform& ct = collider.GetTransform();
        std::string error;
        auto shape = ShapeFactory::Build(collider.Shape(), ct.LossyScale(), error);
        if (!shape) {
            core::Log::Error("Physics: " + Describe(collider) + ": " + error + "; it takes no part in collisions");
            continue;
        }
        // A concave shape is accepted on a kinematic body or as a trigger, but not as a solid of a
        // dynamic one.
        if (shape->concave && !kinematic && !c->isTrigger) {
            core::Log::Error("Physics: " + Describe(collider) + " belongs to the dynamic body " +
                             body.GetSceneObject().Path() + "; a triangle mesh cannot move freely, it takes no part");
            continue;
        }
        // TransformPoint brings in the scale, while objectInverse holds only position and
        // rotation, so the resulting local pose keeps offsets at their scaled size.
        btTransform pose = ToBt(ct.TransformPoint(collider.Center()), ct.Rotation());
        c->shape = std::move(shape);
        (c->isTrigger ? triggers : solids).push_back({c, objectInverse * pose});
    }

    btCollisionShape* shape = nullptr;
    b.comOffset.setIdentity();
    b.inertiaPerKg = BARE_INERTIA;
    b.solids.clear();
    bool anyConcave = false;
    for (const Part& p : solids) anyConcave |= p.record->shape->concave;
    if (solids.empty()) {
        b.empty = std::make_unique<btEmptyShape>();
        shape = b.empty.get();
    } else if (solids.size() == 1) {
        // One shape: the body frame sits on it, so no compound is needed.
        shape = solids[0].record->shape->shape.get();
        // With the object unrotated at (0, 5, 0) and the shape's centre 1 above it, comOffset is
        // (0, 1, 0) and the body is later placed at (0, 6, 0).
        b.comOffset = solids[0].local;
        // Worked out for a mass of 1 and multiplied by the real mass below. A concave shape has no
        // such inertia in Bullet, so the bare value stays.
        if (!anyConcave) shape->calculateLocalInertia(1, b.inertiaPerKg);
    } else {
        b.compound = std::make_unique<btCompoundShape>();
        float volume = 0;
        // Shares follow volume, as if all parts had one density: volumes 1 and 3 give 0.25 and
        // 0.75. They add up to 1, so the resulting inertia is per kilogram.
        for (const Part& p : solids) volume += p.record->shape->volume;
        std::vector<btScalar> masses;
        for (const Part& p : solids) {
            b.compound->addChildShape(p.local, p.record->shape->shape.get());
            masses.push_back(p.record->shape->volume / volume);
        }
        if (!anyConcave) {
            // The body frame goes to the centre of mass along the principal axes.
            btTransform principal;
            b.compound->calculatePrincipalAxisTransform(masses.data(), principal, b.inertiaPerKg);
            // The children were added in the object's frame; moving the origin to the principal
            // frame means undoing that move on each child. Passing false puts off the bounds,
            // which are then computed once after the loop.
            btTransform inverse = principal.inverse();
            for (size_t i = 0; i < solids.size(); ++i)
                b.compound->updateChildTransform(int(i), inverse * solids[i].local, false);
            b.compound->recalculateLocalAabb();
            b.comOffset = principal;
        }
        shape = b.compound.get();
    }
    // Follows the order of addChildShape, so a child index reported by a contact finds its
    // collider in b.solids.
    for (size_t i = 0; i < solids.size(); ++i) {
        solids[i].record->childIndex = int(i);
        b.solids.push_back(solids[i].record);
    }
    b.sole = b.solids.size() == 1 ? b.solids[0] : nullptr;
    b.soleSeq = b.sole ? b.sole->seq : 0;
    b.severalSolids = b.solids.size() > 1;
    b.comInverse = b.comOffset.inverse();
    b.comIsOrigin = b.comOffset == btTransform::getIdentity();

    float mass = body.SimulatedMass();
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, b.inertiaPerKg * mass);
    b.rb = std::make_unique<btRigidBody>(info);
    btRigidBody& rb = *b.rb;
    // There is no motion state to supply a start pose, so both the world and the interpolation
    // transform are set by hand.
    rb.setWorldTransform(objectPose * b.comOffset);
    rb.setInterpolationWorldTransform(rb.getWorldTransform());
    rb.setUserIndex(OWNER_BODY);
    rb.setUserPointer(&b);
    // Bullet flags a body of zero mass as static, so that flag is cleared before the kinematic one
    // is set. Other bodies take up the velocities on the component, which is where Destroy leaves
    // them across a rebuild.
    if (kinematic) {
        rb.setCollisionFlags((rb.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                             btCollisionObject::CF_KINEMATIC_OBJECT);
    } else {
        rb.setLinearVelocity(ToBt(body.velocity));
        rb.setAngularVelocity(ToBt(body.angularVelocity));
    }
    body.ApplyMaterial();
    b.lastPosition = position;
    b.lastRotation = rotation;
    b.lastGood = rb.getWorldTransform();
    b.awake = true;
    b.touched = true;
    b.kinematicMoved = false;
    if (kinematic) body.velocity = body.angularVelocity = core::Vec3(0);
    // A frozen body is fully built but stays out of the world, and so do its triggers below.
    if (!b.frozen) {
        world.AddBodyObject(rb, b.layer, !solids.empty());
        b.inWorld = true;
    }

    b.hasFollowers = !triggers.empty();
    for (const Part& p : triggers) {
        ColliderRecord& c = *p.record;
        // Rebased from the object to the body frame: with comOffset (0, 1, 0), a trigger 3 above
        // the object gets (0, 2, 0). Multiplying by the body's transform then gives the same world
        // pose as before.
        c.local = b.comInverse * p.local;
        c.object = std::make_unique<btCollisionObject>();
        btCollisionObject& o = *c.object;
        o.setCollisionShape(c.shape->shape.get());
        o.setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        o.forceActivationState(DISABLE_DEACTIVATION);
        o.setWorldTransform(rb.getWorldTransform() * c.local);
        o.setUserIndex(OWNER_COLLIDER);
        o.setUserPointer(&c);
        // A trigger usually overlaps the body that carries it, which must not count as a contact.
        o.setIgnoreCollisionCheck(&rb, true);
        c.layer = CheckedLayer(c.collider->GetSceneObject());
        if (!b.frozen) {
            world.AddObject(o, c.layer, true);
            c.inWorld = true;
        }
    }
    world.QueueJointsOf(b);
}

// Does nothing for a body that was not built, so calling it twice is harmless.
void BodyBuilder::Destroy(BodyRecord& b) {
    if (!b.rb) return;
    for (auto& j : world.Joints())
        if (j->own == &b || j->connected == &b) {
            // A constraint refers to the rigid bodies it joins, so it has to go before b.rb is
            // freed.
            world.JointParts().DestroyConstraint(*j);
            world.QueueJoint(*j, true);
        }
    btRigidBody& rb = *b.rb;
    // For a kinematic or frozen body the component's own velocities are kept instead of Bullet's.
    if (!rb.isKinematicObject() && !b.frozen) {
        b.body->velocity = ToVec(rb.getLinearVelocity());
        b.body->angularVelocity = ToVec(rb.getAngularVelocity());
    }
    for (ColliderRecord* c : b.colliders) {
        if (c->object) {
            world.ForgetIgnores(*c->object);
            if (c->inWorld) world.RemoveObject(*c->object);
            c->object.reset();
            c->inWorld = false;
        }
        c->childIndex = -1;
    }
    world.ForgetIgnores(rb);
    if (b.inWorld) world.RemoveObject(rb);
    b.inWorld = false;
    // The rigid body goes first, then the compound it points to, then the child shapes the
    // compound points to.
    b.rb.reset();
    b.compound.reset();
    b.empty.reset();
    for (ColliderRecord* c : b.colliders) c->shape.reset();
    b.solids.clear();
    b.sole = nullptr;
    b.soleSeq = 0;
    b.severalSolids = false;
}

// Can be called again for a collider that already has an object. On a bad pose or shape the
// collider is left with no object at all.
void BodyBuilder::BuildStatic(ColliderRecord& c) {
    DestroyObject(c);
    Collider& collider = *c.collider;
    core::Transform& t = collider.GetTransform();
    core::Vec3 position = t.Position();
    core::Quat rotation = t.Rotation();
    if (!IsFinite(position) || !IsFinite(rotation)) {
        core::Log::Error("Physics: " + Describe(collider) + " has a non-finite pose; it takes no part in collisions");
        return;
    }
    std::string error;
    auto shape = ShapeFactory::Build(collider.Shape(), t.LossyScale(), error);
    if (!shape) {
        core::Log::Error("Physics: " + Describe(collider) + ": " + error + "; it takes no part in collisions");
        return;
    }
    c.shape = std::move(shape);
    // Scaled but not rotated: centre (1, 0, 0) at scale 2 gives (2, 0, 0). The object's rotation
    // is applied when the world transform is composed below.
    c.centerOffset = ToBt(collider.Center() * t.LossyScale());
    c.object = std::make_unique<btCollisionObject>();
    btCollisionObject& o = *c.object;
    o.setCollisionShape(c.shape->shape.get());
    o.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                        (c.isTrigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
    o.setWorldTransform(ToBt(position, rotation) * btTransform(btQuaternion::getIdentity(), c.centerOffset));
    // Scenery sleeps: Bullet then leaves its bounds alone until a script moves it.
    o.forceActivationState(ISLAND_SLEEPING);
    o.setUserIndex(OWNER_COLLIDER);
    o.setUserPointer(&c);
    c.layer = CheckedLayer(collider.GetSceneObject());
    c.lastPosition = position;
    c.lastRotation = rotation;
    world.AddObject(o, c.layer, true);
    c.inWorld = true;
}

void BodyBuilder::DestroyObject(ColliderRecord& c) {
    if (c.object) {
        world.ForgetIgnores(*c.object);
        if (c.inWorld) world.RemoveObject(*c.object);
        c.object.reset();
        c.inWorld = false;
    }
    // An attached collider keeps its shape, because the body's rigid body or compound may still
    // point to it.
    if (!c.body) c.shape.reset();
}

} // namespace lurch::engine::physics::detail
