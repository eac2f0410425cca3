/*
 * Keeps a Bullet world matched to the registered colliders, bodies and joints. Adding or changing
 * a component only marks its record and queues it; Flush later builds colliders, then bodies, then
 * joints, while removal takes effect on the Bullet side at once. Step flushes, reads the
 * transforms, simulates, writes poses back and updates the contacts, and SyncTransforms does just
 * the flush and the read. A component's `record` pointer links it to this world and is null while
 * it is not registered. The layer matrix and the ignored pairs are kept here, and ignored pairs
 * are put back on the Bullet objects after each rebuild.
 */
#include "engine/physics/detail/WorldImpl.h"

#include <algorithm>

#include <btBulletDynamicsCommon.h>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BodyBuilder.h"
#include "engine/physics/detail/ContactTracker.h"
#include "engine/physics/detail/Convert.h"
#include "engine/physics/detail/JointBuilder.h"
#include "engine/physics/detail/SceneSync.h"

namespace lurch::engine::physics::detail {

// Pairs only what can matter: layers that collide, and never two pieces of scenery or two
// solid kinematic/static objects (they cannot push each other and report nothing). This also
// keeps static colliders from showing up in static triggers.
struct LayerFilter : btOverlapFilterCallback {
    // Both sides must accept each other's layer. After that, a static trigger and a solid
    // kinematic body still pair: the first is static but the second is not, and the trigger has no
    // contact response. The same trigger and a static wall stop at the static test.
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) || !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
            return false;
        auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
        auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
        if (a->isStaticObject() && b->isStaticObject()) return false;
        if (a->isStaticOrKinematicObject() && b->isStaticOrKinematicObject() && a->hasContactResponse() &&
            b->hasContactResponse())
            return false;
        return true;
    }
};

namespace {

// Does nothing when the value is absent, so callers need not know whether a record is queued.
template <class T> void EraseValue(std::vector<T*>& list, T* value) { std::erase(list, value); }

// Sequence numbers are handed out at registration from one counter, so they are unique and the
// build order does not depend on the order in which changes were queued.
template <class T> void SortBySeq(std::vector<T*>& list) {
    std::sort(list.begin(), list.end(), [](const T* a, const T* b) { return a->seq < b->seq; });
}

// Bullet appends to this list without looking for duplicates, and ApplyIgnores runs after every
// rebuild. Setting only on a real change keeps one entry per pair, so a single removal is enough
// to clear it.
void SetIgnore(btCollisionObject& a, const btCollisionObject& b, bool ignore) {
    bool present = false;
    for (int i = 0; i < a.getNumObjectsWithoutCollision(); ++i)
        if (a.getObjectWithoutCollision(i) == &b) present = true;
    if (present != ignore) a.setIgnoreCollisionCheck(&b, ignore);
}

} // namespace

WorldImpl::WorldImpl(core::Runtime& owner, const PhysicsSettings& initial) : runtime(owner), settings(initial) {
    for (int a = 0; a < 32; ++a)
        for (int b = 0; b < 32; ++b) {
            // A pair collides only if both rows say so. If row 3 has bit 5 but row 5 lacks bit 3,
            // bit 5 is cleared from row 3. The matrix is symmetric from here on, which lets
            // LayersCollide read a single row.
            bool collide = (settings.layerCollisionMatrix[size_t(a)] >> b & 1u) && (settings.layerCollisionMatrix[size_t(b)] >> a & 1u);
            if (!collide) settings.layerCollisionMatrix[size_t(a)] &= ~(1u << b);
        }
    configuration = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher = std::make_unique<btCollisionDispatcher>(configuration.get());
    broadphase = std::make_unique<btDbvtBroadphase>();
    filter = std::make_unique<LayerFilter>();
    // The pair cache keeps a bare pointer, so the filter has to live as long as the broadphase
    // uses it.
    broadphase->getOverlappingPairCache()->setOverlapFilterCallback(filter.get());
    solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    world = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(), configuration.get());
    world->setGravity(ToBt(settings.gravity));
    // At least one iteration, or the solver would leave contacts and joints unsolved.
    world->getSolverInfo().m_numIterations = std::max(1, settings.solverIterations);
    // Scenery is refreshed by hand when a script moves it; Bullet refreshes the moving rest.
    world->setForceUpdateAllAabbs(false);
    builder = std::make_unique<BodyBuilder>(*this);
    jointBuilder = std::make_unique<JointBuilder>(*this);
    contacts = std::make_unique<ContactTracker>(*this);
    sync = std::make_unique<SceneSync>(*this);
}

// Goes from dependents to what they depend on: constraints refer to bodies, and a body's shape
// points into the shapes of its colliders. Clearing each component's `record` turns its later
// Remove or Changed calls into no-ops instead of uses of freed records.
WorldImpl::~WorldImpl() {
    for (auto& j : joints) {
        jointBuilder->Destroy(*j);
        j->joint->record = nullptr;
    }
    for (auto& b : bodies) {
        builder->Destroy(*b);
        b->body->record = nullptr;
    }
    for (auto& c : colliders) {
        builder->DestroyObject(*c);
        c->collider->record = nullptr;
    }
}

// The layer serves as a row index and a bit number, so it must lie in 0..31; -1 or 40 falls back
// to layer 0.
int WorldImpl::LayerOf(const core::SceneObject& object) {
    int layer = object.Layer();
    return layer < 0 || layer > 31 ? 0 : layer;
}

// ---- registration -------------------------------------------------------------------------

void WorldImpl::AddCollider(Collider& collider) {
    if (collider.record) return;
    auto record = std::make_unique<ColliderRecord>();
    record->collider = &collider;
    record->transform = &collider.GetTransform();
    record->seq = nextSeq++;
    record->isTrigger = collider.IsTrigger();
    collider.record = record.get();
    QueueCollider(*record);
    colliders.push_back(std::move(record));
}

// Everything that holds the record's address lets go before the last line frees it: contacts, the
// body's list, the queue and the component. Detaching comes before the shape is destroyed, because
// the body's shape may still point into it.
void WorldImpl::RemoveCollider(Collider& collider) {
    ColliderRecord* record = collider.record;
    if (!record) return;
    contacts->Forget(*record);
    DetachCollider(*record);
    builder->DestroyObject(*record);
    EraseValue(queuedColliders, record);
    collider.record = nullptr;
    std::erase_if(colliders, [&](const std::unique_ptr<ColliderRecord>& c) { return c.get() == record; });
}

void WorldImpl::ColliderChanged(Collider& collider) {
    if (!collider.record) return;
    collider.record->isTrigger = collider.IsTrigger();
    QueueCollider(*collider.record);
}

void WorldImpl::AddBody(Rigidbody& body) {
    if (body.record) return;
    auto record = std::make_unique<BodyRecord>();
    record->body = &body;
    record->transform = &body.GetTransform();
    record->object = &body.GetSceneObject();
    record->seq = nextSeq++;
    body.record = record.get();
    bodyOrder.push_back(record.get());
    // Building waits for Flush, so several components added in a row cost one build of the body.
    QueueBody(*record);
    // Colliders at or below it may belong to it now.
    core::Transform& top = body.GetTransform();
    // These colliders may be scenery now, or belong to a body further up; PlaceCollider searches
    // again and moves those whose nearest body has changed.
    for (auto& c : colliders)
        if (c->collider->GetTransform().IsChildOf(top)) QueueCollider(*c);
    QueueJointsOf(*record);
    bodies.push_back(std::move(record));
}

void WorldImpl::RemoveBody(Rigidbody& body) {
    BodyRecord* record = body.record;
    if (!record) return;
    builder->Destroy(*record);
    // Each collider loses its link here, so a later DetachCollider cannot reach the freed record.
    // The next Flush finds it another body higher up or turns it into scenery.
    for (ColliderRecord* c : record->colliders) {
        c->body = nullptr;
        c->childIndex = -1;
        QueueCollider(*c);
    }
    record->colliders.clear();
    EraseValue(queuedBodies, record);
    EraseValue(bodyOrder, record);
    // Must be cleared before the next Flush, since FindBodyFor takes a body that has a record as a
    // possible owner.
    body.record = nullptr;
    std::erase_if(bodies, [&](const std::unique_ptr<BodyRecord>& b) { return b.get() == record; });
}

void WorldImpl::BodyChanged(Rigidbody& body) {
    if (body.record) QueueBody(*body.record);
}

void WorldImpl::AddJoint(Joint& joint) {
    if (joint.record) return;
    auto record = std::make_unique<JointRecord>();
    record->joint = &joint;
    record->transform = &joint.GetTransform();
    record->seq = nextSeq++;
    joint.record = record.get();
    QueueJoint(*record, true);
    joints.push_back(std::move(record));
}

void WorldImpl::RemoveJoint(Joint& joint) {
    JointRecord* record = joint.record;
    if (!record) return;
    jointBuilder->Destroy(*record);
    EraseValue(queuedJoints, record);
    joint.record = nullptr;
    std::erase_if(joints, [&](const std::unique_ptr<JointRecord>& j) { return j.get() == record; });
}

// `frame` means the attachment itself changed: the stored rest frame is dropped and the frame is
// marked for renewal. Without it only the settings are marked.
void WorldImpl::JointChanged(Joint& joint, bool frame) {
    if (!joint.record) return;
    if (frame) joint.record->haveRestFrame = false;
    QueueJoint(*joint.record, frame);
}

// Takes in components that were active before this world was there to hear of them. Those already
// registered are skipped by the Add methods, and the order within an object does not decide
// ownership, because Flush works that out later.
void WorldImpl::AdoptExisting() {
    for (core::SceneObject* object : runtime.AllObjects())
        for (auto& component : object->Components()) {
            if (!component->IsActiveAndEnabled()) continue;
            if (auto* body = dynamic_cast<Rigidbody*>(component.get())) AddBody(*body);
            if (auto* collider = dynamic_cast<Collider*>(component.get())) AddCollider(*collider);
            if (auto* joint = dynamic_cast<Joint*>(component.get())) AddJoint(*joint);
        }
}

// The flag stands for being in the queue, so a record is queued once however many changes arrive
// before the Flush.
void WorldImpl::QueueCollider(ColliderRecord& record) {
    if (record.dirty) return;
    record.dirty = true;
    queuedColliders.push_back(&record);
}

void WorldImpl::QueueBody(BodyRecord& record) {
    if (record.dirty) return;
    record.dirty = true;
    queuedBodies.push_back(&record);
}

void WorldImpl::QueueJoint(JointRecord& record, bool frame) {
    // Set before the `queued` test, so a frame change still counts when the joint is already
    // waiting for a mere settings change.
    if (frame) record.frameDirty = true;
    record.settingsDirty = true;
    if (record.queued) return;
    record.queued = true;
    queuedJoints.push_back(&record);
}

// A joint depends on two bodies, the one on its own object and the connected one, so both ends are
// compared.
void WorldImpl::QueueJointsOf(const BodyRecord& record) {
    for (auto& j : joints)
        if (&j->joint->GetSceneObject() == &record.body->GetSceneObject() || j->joint->ConnectedBody() == record.body)
            QueueJoint(*j, true);
}

BodyRecord* WorldImpl::RecordOf(const Rigidbody& body) { return body.record; }

// The nearest registered body wins, starting at the collider's own object. A Rigidbody without a
// record, such as one that was removed, is passed over and the search goes on to the parent.
BodyRecord* WorldImpl::FindBodyFor(const Collider& collider) const {
    for (const core::Transform* t = &collider.GetTransform(); t; t = t->Parent())
        if (auto* body = t->GetSceneObject().GetComponent<Rigidbody>(); body && body->record) return body->record;
    return nullptr;
}

// ---- structure ----------------------------------------------------------------------------

void WorldImpl::DetachCollider(ColliderRecord& record) {
    BodyRecord* body = record.body;
    if (!body) return;
    // The body's shape points into this collider's shape: take the body apart first.
    builder->Destroy(*body);
    EraseValue(body->colliders, &record);
    record.body = nullptr;
    record.childIndex = -1;
    // The body loses its Bullet object above, so it has to be queued to come back without this
    // collider.
    QueueBody(*body);
}

// Settles who owns the collider. With a body, the collider's own object is dropped and the body is
// queued, even if the owner is unchanged, since the shape may have changed. Without one it is
// built as scenery right away.
void WorldImpl::PlaceCollider(ColliderRecord& record) {
    record.dirty = false;
    BodyRecord* target = FindBodyFor(*record.collider);
    if (record.body != target) {
        DetachCollider(record);
        if (target) {
            auto& list = target->colliders;
            // Keeps the list sorted by registration: a collider with seq 5 joining 2 and 7 goes
            // between them, whatever order they attached in.
            list.insert(std::upper_bound(list.begin(), list.end(), &record,
                                         [](const ColliderRecord* a, const ColliderRecord* b) { return a->seq < b->seq; }),
                        &record);
            record.body = target;
        }
    }
    if (record.body) {
        builder->DestroyObject(record);
        QueueBody(*record.body);
    } else {
        builder->BuildStatic(record);
    }
}

// Runs until nothing is queued, because building one thing can queue another. Colliders go first
// as placing them queues bodies, and joints go last as they need finished bodies.
void WorldImpl::Flush() {
    // A nested call returns at once; the outer loop picks up whatever was queued meanwhile.
    if (flushing) return;
    flushing = true;
    bool built = false;
    while (!queuedColliders.empty() || !queuedBodies.empty() || !queuedJoints.empty()) {
        built = true;
        std::vector<ColliderRecord*> placing;
        // Swapping leaves an empty queue, so records added during this pass do not disturb the
        // list being walked.
        placing.swap(queuedColliders);
        SortBySeq(placing);
        for (ColliderRecord* c : placing) PlaceCollider(*c);
        std::vector<BodyRecord*> rebuilding;
        rebuilding.swap(queuedBodies);
        SortBySeq(rebuilding);
        for (BodyRecord* b : rebuilding) {
            // Cleared before the build, so that a change made during it can queue the body again
            // for the next pass.
            b->dirty = false;
            builder->Destroy(*b);
            builder->Build(*b);
        }
        std::vector<JointRecord*> joining;
        joining.swap(queuedJoints);
        SortBySeq(joining);
        for (JointRecord* j : joining) {
            j->queued = false;
            jointBuilder->Update(*j);
        }
    }
    if (built) {
        // Rebuilt objects start with empty ignore lists, and their poses have not been compared
        // with the transforms, so the next SyncTransforms must read even if no transform has
        // moved.
        ApplyIgnores();
        posesRead = false;
    }
    flushing = false;
}

// Records the global change counters as of the latest read. SyncTransforms skips its work only
// while both still match and no Flush has built anything since.
void WorldImpl::NotePosesRead() {
    readTransformChanges = core::Transform::ChangeCount();
    readLayerChanges = core::SceneObject::LayerChangeCount();
    posesRead = true;
}

void WorldImpl::SyncTransforms() {
    Flush();
    // Queries come in runs (a runner's ground probes, a camera's casts) with nothing moved in
    // between; reading every body again would only find each where it was.
    if (posesRead && readTransformChanges == core::Transform::ChangeCount() &&
        readLayerChanges == core::SceneObject::LayerChangeCount())
        return;
    sync->ReadTransforms(false);
    NotePosesRead();
}

// The order matters: queued changes are built before poses are read into the bodies, joints
// prepare on those poses, and contacts are updated once the step's results are written back.
void WorldImpl::Step(float dt) {
    Flush();
    sync->ReadTransforms(true);
    NotePosesRead();
    for (auto& j : joints) jointBuilder->BeforeStep(*j);
    // One step of exactly dt: no substeps and no interpolation between steps.
    world->stepSimulation(dt, 0, dt);
    ++steps;
    sync->WriteBack();
    contacts->Update();
}

// ---- Bullet membership ----------------------------------------------------------------------

void WorldImpl::AddObject(btCollisionObject& object, int layer, bool collides) {
    world->addCollisionObject(&object, Group(layer), collides ? Mask(layer) : 0);
}

void WorldImpl::AddBodyObject(btRigidBody& body, int layer, bool collides) {
    world->addRigidBody(&body, Group(layer), collides ? Mask(layer) : 0);
}

void WorldImpl::RemoveObject(btCollisionObject& object) {
    // Rigid bodies have to leave through removeRigidBody, which also takes them off the world's
    // own list of bodies.
    if (auto* body = btRigidBody::upcast(&object))
        world->removeRigidBody(body);
    else
        world->removeCollisionObject(&object);
}

// Takes a body out of the simulation without destroying it. The body must already be built, since
// `rb` is used unchecked. Its record stays registered and is marked frozen.
void WorldImpl::Freeze(BodyRecord& record, const std::string& reason) {
    core::Log::Error("Physics: body " + record.body->GetSceneObject().Path() + " taken out of the simulation: " + reason);
    record.frozen = true;
    // Constraints go first: one that stayed would keep pulling on a body that is no longer in the
    // world.
    for (auto& j : joints)
        if (j->own == &record || j->connected == &record) jointBuilder->DestroyConstraint(*j);
    for (ColliderRecord* c : record.colliders)
        if (c->object && c->inWorld) {
            RemoveObject(*c->object);
            c->inWorld = false;
        }
    btRigidBody& rb = *record.rb;
    if (record.inWorld) RemoveObject(rb);
    record.inWorld = false;
    // Only a broken pose is replaced by the last good one; a body that merely left the bounds
    // stays where it was.
    if (!IsFinite(rb.getWorldTransform())) rb.setWorldTransform(record.lastGood);
    rb.setInterpolationWorldTransform(rb.getWorldTransform());
    // Velocities and forces may hold the bad numbers that led here, so they are cleared and cannot
    // spread if the body is used again.
    rb.setLinearVelocity(btVector3(0, 0, 0));
    rb.setAngularVelocity(btVector3(0, 0, 0));
    rb.clearForces();
}

// Bullet starts each solve from the impulses stored in the contact points. Zeroing them for this
// object keeps impulses from an earlier situation out of the next step, while the points
// themselves stay.
void WorldImpl::ForgetContactImpulses(const btCollisionObject& object) {
    for (int i = 0; i < dispatcher->getNumManifolds(); ++i) {
        btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
        if (m->getBody0() != &object && m->getBody1() != &object) continue;
        for (int p = 0; p < m->getNumContacts(); ++p) {
            btManifoldPoint& point = m->getContactPoint(p);
            point.m_appliedImpulse = 0;
            point.m_appliedImpulseLateral1 = 0;
            point.m_appliedImpulseLateral2 = 0;
        }
    }
}

// A collider with its own object answers with that; one that is part of a body answers with the
// body's. Two colliders of one body can therefore give the same pointer, which is why callers test
// for equality. Null means nothing is built for it.
btCollisionObject* WorldImpl::ObjectOf(const ColliderRecord& record) {
    if (record.object) return record.object.get();
    if (record.body && record.body->rb && record.childIndex >= 0) return record.body->rb.get();
    return nullptr;
}

// ---- layers and ignore pairs ----------------------------------------------------------------

void WorldImpl::SetGravity(const btVector3& gravity) {
    settings.gravity = ToVec(gravity);
    world->setGravity(gravity);
    for (auto& b : bodies)
        if (b->rb) b->rb->activate(true);
}

void WorldImpl::SetLayersCollide(int a, int b, bool collide) {
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        core::Log::Error("Physics: layers " + std::to_string(a) + " and " + std::to_string(b) + " are not both in 0..31");
        return;
    }
    // Nothing is refreshed when the answer stays the same, since a refresh takes every object out
    // of the world and back.
    if (LayersCollide(a, b) == collide) return;
    // Called for both directions to keep the matrix symmetric: for layers 2 and 5 it changes bit 5
    // of row 2 and bit 2 of row 5.
    auto set = [&](int row, int bit) {
        if (collide)
            settings.layerCollisionMatrix[size_t(row)] |= 1u << bit;
        else
            settings.layerCollisionMatrix[size_t(row)] &= ~(1u << bit);
    };
    set(a, b);
    set(b, a);
    RefreshAllFilters();
}

bool WorldImpl::LayersCollide(int a, int b) const {
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return settings.layerCollisionMatrix[size_t(a)] >> b & 1u;
}

void WorldImpl::RefreshAllFilters() {
    // Pairs already made keep their old filter: taking every object out and back in makes
    // the broadphase pair them afresh under the new matrix.
    for (auto& c : colliders)
        if (c->object && c->inWorld) {
            int mask = c->object->getBroadphaseHandle()->m_collisionFilterMask;
            RemoveObject(*c->object);
            AddObject(*c->object, c->layer, mask != 0);
        }
    for (BodyRecord* b : bodyOrder)
        if (b->rb && b->inWorld) {
            int mask = b->rb->getBroadphaseHandle()->m_collisionFilterMask;
            RemoveObject(*b->rb);
            AddBodyObject(*b->rb, b->layer, mask != 0);
        }
}

// The pair is remembered even if one side has no Bullet object yet; ApplyIgnores sets it once a
// later Flush has built both. Flushing first makes sure the objects found below are the current
// ones.
void WorldImpl::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
    if (&a == &b) return;
    Flush();
    // Matches in either order, so (a, b) and (b, a) share one entry.
    auto same = [&](const std::pair<core::Ref<Collider>, core::Ref<Collider>>& p) {
        return (p.first == &a && p.second == &b) || (p.first == &b && p.second == &a);
    };
    auto found = std::find_if(ignoredPairs.begin(), ignoredPairs.end(), same);
    if (ignore && found == ignoredPairs.end()) ignoredPairs.emplace_back(&a, &b);
    if (!ignore && found != ignoredPairs.end()) ignoredPairs.erase(found);
    btCollisionObject* oa = a.record ? ObjectOf(*a.record) : nullptr;
    btCollisionObject* ob = b.record ? ObjectOf(*b.record) : nullptr;
    if (!oa || !ob || oa == ob) return;
    // Each Bullet object has its own ignore list, so the pair is entered on both sides.
    SetIgnore(*oa, *ob, ignore);
    SetIgnore(*ob, *oa, ignore);
    // Without a broadphase handle an object is not in the world, so there is no pair to drop or
    // make.
    if (!oa->getBroadphaseHandle() || !ob->getBroadphaseHandle()) return;
    if (ignore) {
        // Drops a pair that already overlaps, together with its contacts, instead of leaving it
        // until the two move apart.
        broadphase->getOverlappingPairCache()->removeOverlappingPair(oa->getBroadphaseHandle(), ob->getBroadphaseHandle(),
                                                                     dispatcher.get());
    } else {
        for (btCollisionObject* o : {oa, ob}) {
            btBroadphaseProxy* proxy = o->getBroadphaseHandle();
            // Read before the removal, which destroys the proxy that holds them. Putting the
            // object back makes the broadphase look for its pairs afresh.
            int group = proxy->m_collisionFilterGroup, mask = proxy->m_collisionFilterMask;
            if (auto* rb = btRigidBody::upcast(o)) {
                world->removeRigidBody(rb);
                world->addRigidBody(rb, group, mask);
            } else {
                world->removeCollisionObject(o);
                world->addCollisionObject(o, group, mask);
            }
        }
    }
}

void WorldImpl::ApplyIgnores() {
    // References to destroyed colliders have become null and their pairs go. Pairs whose colliders
    // live but have no object yet are kept for a later Flush.
    std::erase_if(ignoredPairs, [](const auto& p) { return !p.first || !p.second; });
    for (auto& [a, b] : ignoredPairs) {
        btCollisionObject* oa = a->record ? ObjectOf(*a->record) : nullptr;
        btCollisionObject* ob = b->record ? ObjectOf(*b->record) : nullptr;
        if (!oa || !ob || oa == ob) continue;
        SetIgnore(*oa, *ob, true);
        SetIgnore(*ob, *oa, true);
    }
}

// Has to run while the records still lead to the object, because ObjectOf is how its partners are
// found. The stored pairs stay, so ApplyIgnores can restore them on the object's successor.
void WorldImpl::ForgetIgnores(btCollisionObject& object) {
    // Another object must not keep the address: a new object may be given it.
    for (auto& [a, b] : ignoredPairs) {
        btCollisionObject* oa = a && a->record ? ObjectOf(*a->record) : nullptr;
        btCollisionObject* ob = b && b->record ? ObjectOf(*b->record) : nullptr;
        if (oa == &object && ob) SetIgnore(*ob, object, false);
        if (ob == &object && oa) SetIgnore(*oa, object, false);
    }
}

} // namespace lurch::engine::physics::detail
