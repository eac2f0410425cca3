/*
 * Answers ray, sphere-sweep and overlap queries by running Bullet's world tests with callbacks
 * that map each hit back to a collider record. A Filter is asked twice: MayHit discards whole
 * objects early, then Accept judges the single collider that was hit, since one body can hold
 * several. Casts keep the nearest accepted hit, while overlaps gather all accepted ones.
 * SphereCast first runs an overlap at its start and leaves those colliders out of the sweep.
 */
#include "engine/physics/detail/QueryEngine.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/Collider.h"
#include "engine/physics/detail/Convert.h"
#include "engine/physics/detail/Owners.h"
#include "engine/physics/detail/WorldImpl.h"

namespace lurch::engine::physics::detail {
namespace {

struct Filter {
    uint32_t mask;
    bool triggers;
    // Borrowed, not copied: the list has to outlive the filter and the copy inside the callback.
    const std::vector<ColliderRecord*>* excluded = nullptr;

    bool Accept(const ColliderRecord* c) const {
        if (!c || (c->isTrigger && !triggers)) return false;
        // The shift binds tighter than the &, so this tests one bit: with mask 6 (binary 110),
        // layer 2 gives 1 and passes, layer 3 gives 0 and is refused.
        if (!(mask >> WorldImpl::LayerOf(c->collider->GetSceneObject()) & 1u)) return false;
        return !excluded || std::find(excluded->begin(), excluded->end(), c) == excluded->end();
    }
    // Whole-object test before the narrow phase; parts of compounds are checked per hit.
    bool MayHit(const btBroadphaseProxy* proxy) const {
        // The user index tells what the user pointer refers to, so it must be checked before
        // either cast. Objects with other owners, such as joint anchors, are refused.
        auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (object->getUserIndex() == OWNER_COLLIDER) return Accept(static_cast<ColliderRecord*>(object->getUserPointer()));
        if (object->getUserIndex() != OWNER_BODY) return false;
        for (ColliderRecord* c : static_cast<BodyRecord*>(object->getUserPointer())->solids)
            if (Accept(c)) return true;
        return false;
    }
};

// For a compound Bullet puts the child's index in m_triangleIndex. Without shape info, -1 makes
// ResolveCollider take the body's first solid.
int ChildIndex(const btCollisionWorld::LocalShapeInfo* info) { return info ? info->m_triangleIndex : -1; }

struct RayCallback : btCollisionWorld::RayResultCallback {
    explicit RayCallback(const Filter& f) : filter(f) {}
    // Replaces Bullet's own group and mask test, so only the Filter decides what a query may hit.
    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.MayHit(proxy); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        ColliderRecord* c = ResolveCollider(r.m_collisionObject, ChildIndex(r.m_localShapeInfo));
        // Bullet goes on with the returned fraction as the new end of the ray. A refused hit
        // returns the old one, so a filtered collider does not hide what lies behind it.
        if (!filter.Accept(c) || r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        best = c;
        normal = normalInWorldSpace ? r.m_hitNormalLocal
                                    : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return r.m_hitFraction;
    }
    Filter filter;
    ColliderRecord* best = nullptr;
    btVector3 normal{0, 0, 0};
};

struct SweepCallback : btCollisionWorld::ConvexResultCallback {
    explicit SweepCallback(const Filter& f) : filter(f) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.MayHit(proxy); }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        ColliderRecord* c = ResolveCollider(r.m_hitCollisionObject, ChildIndex(r.m_localShapeInfo));
        // As with rays, a refused hit leaves the length of the sweep as it was.
        if (!filter.Accept(c) || r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        best = c;
        point = r.m_hitPointLocal; // Bullet gives it in world space despite the name
        normal = normalInWorldSpace ? r.m_hitNormalLocal
                                    : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return r.m_hitFraction;
    }
    Filter filter;
    ColliderRecord* best = nullptr;
    btVector3 point{0, 0, 0};
    btVector3 normal{0, 0, 0};
};

struct OverlapCallback : btCollisionWorld::ContactResultCallback {
    OverlapCallback(const Filter& f, const btCollisionObject& p) : filter(f), probe(p) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.MayHit(proxy); }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        // A positive distance is a gap: Bullet can report points that are close but not touching.
        if (cp.getDistance() > 0) return 0;
        // Bullet may pass the probe on either side, so the collider and its child index are taken
        // from the other one.
        bool probeFirst = w0->getCollisionObject() == &probe;
        ColliderRecord* c = probeFirst ? ResolveCollider(w1->getCollisionObject(), index1)
                                       : ResolveCollider(w0->getCollisionObject(), index0);
        if (filter.Accept(c)) found.push_back(c);
        return 0;
    }
    Filter filter;
    const btCollisionObject& probe;
    std::vector<ColliderRecord*> found;
};

// The probe is a temporary object that is not added to the world. Each contact point adds an
// entry, so one collider can be found several times; sorting by seq brings its entries together
// for unique and gives the result a repeatable order.
std::vector<ColliderRecord*> Overlap(WorldImpl& world, const Filter& filter, btCollisionShape& shape, const btTransform& pose) {
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(pose);
    OverlapCallback callback(filter, probe);
    world.Dynamics().contactTest(&probe, callback);
    auto& found = callback.found;
    std::sort(found.begin(), found.end(), [](const ColliderRecord* a, const ColliderRecord* b) { return a->seq < b->seq; });
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

std::vector<Collider*> Components(const std::vector<ColliderRecord*>& records) {
    std::vector<Collider*> out;
    out.reserve(records.size());
    for (ColliderRecord* r : records) out.push_back(r->collider);
    return out;
}

bool UnitDirection(const core::Vec3& direction, core::Vec3& unit) {
    float length = glm::length(direction);
    // Written as a negated comparison so that a NaN length fails as well. On failure `unit` is
    // left unset.
    if (!IsFinite(direction) || !(length > 1e-12f)) return false;
    unit = direction / length;
    return true;
}

} // namespace

// Callers must multiply hit fractions by this value, not by maxDistance: under a world bound of
// 1000, an infinite distance becomes 2000, and a fraction of 0.25 means 500.
float QueryEngine::Reach(float maxDistance) const {
    // Bullet casts between two points: "no limit" becomes the far side of the world.
    return std::min(maxDistance, 2 * world.Settings().worldBound);
}

bool QueryEngine::Raycast(const core::Vec3& origin, const core::Vec3& direction, float maxDistance, RaycastHit& hit) {
    core::Vec3 dir;
    // !(maxDistance > 0) refuses NaN along with zero and negative distances. Here and on a miss,
    // `hit` is left untouched.
    if (!IsFinite(origin) || !UnitDirection(direction, dir) || !(maxDistance > 0)) return false;
    float reach = Reach(maxDistance);
    RayCallback callback(Filter{mask, triggers});
    world.Dynamics().rayTest(ToBt(origin), ToBt(origin + dir * reach), callback);
    if (!callback.best) return false;
    hit.distance = callback.m_closestHitFraction * reach;
    hit.point = origin + dir * hit.distance;
    hit.normal = glm::normalize(ToVec(callback.normal));
    hit.collider = callback.best->collider;
    hit.rigidbody = BodyOf(*callback.best);
    return true;
}

bool QueryEngine::SphereCast(const core::Vec3& origin, float radius, const core::Vec3& direction, float maxDistance,
                             RaycastHit& hit) {
    core::Vec3 dir;
    if (!IsFinite(origin) || !UnitDirection(direction, dir) || !(maxDistance > 0) || !(radius >= 0) ||
        !std::isfinite(radius))
        return false;
    // A sphere without size is a ray, and this path leaves out the start overlap below.
    if (radius == 0) return Raycast(origin, direction, maxDistance, hit);
    float reach = Reach(maxDistance);
    btSphereShape sphere(radius);
    Filter start{mask, triggers};
    // Colliders the sphere already touches at the origin are excluded, or they could be reported
    // at distance zero and hide the first one it really runs into.
    std::vector<ColliderRecord*> already = Overlap(world, start, sphere, btTransform(btQuaternion::getIdentity(), ToBt(origin)));
    Filter filter{mask, triggers, &already};
    SweepCallback callback(filter);
    btTransform from(btQuaternion::getIdentity(), ToBt(origin));
    btTransform to(btQuaternion::getIdentity(), ToBt(origin + dir * reach));
    world.Dynamics().convexSweepTest(&sphere, from, to, callback);
    if (!callback.best) return false;
    hit.distance = callback.m_closestHitFraction * reach;
    // The distance is how far the sphere's centre travels, while the point lies on the surface
    // that was hit, so origin + dir * distance does not give it.
    hit.point = ToVec(callback.point);
    hit.normal = glm::normalize(ToVec(callback.normal));
    hit.collider = callback.best->collider;
    hit.rigidbody = BodyOf(*callback.best);
    return true;
}

std::vector<Collider*> QueryEngine::OverlapSphere(const core::Vec3& center, float radius) {
    // Negative, NaN and infinite radii give an empty result; zero is allowed.
    if (!IsFinite(center) || !(radius >= 0) || !std::isfinite(radius)) return {};
    btSphereShape sphere(radius);
    return Components(Overlap(world, Filter{mask, triggers}, sphere, btTransform(btQuaternion::getIdentity(), ToBt(center))));
}

std::vector<Collider*> QueryEngine::OverlapBox(const core::Vec3& center, const core::Vec3& halfExtents,
                                               const core::Quat& orientation) {
    if (!IsFinite(center) || !IsFinite(halfExtents) || !IsFinite(orientation)) return {};
    // The sign of a half extent does not matter: (-1, 2, 3) gives the same box as (1, 2, 3).
    btBoxShape box(ToBt(glm::abs(halfExtents)));
    return Components(Overlap(world, Filter{mask, triggers}, box, ToBt(center, glm::normalize(orientation))));
}

} // namespace lurch::engine::physics::detail
