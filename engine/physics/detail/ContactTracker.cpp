#include "engine/physics/detail/ContactTracker.h"

#include <algorithm>
#include <array>

#include <btBulletDynamicsCommon.h>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/Convert.h"
#include "engine/physics/detail/Owners.h"
#include "engine/physics/detail/WorldImpl.h"

namespace lurch::engine::physics::detail {
namespace {

// Whose a contact on one Bullet object is, read from as few places as possible: this runs
// for every touching pair at every step.
struct Side {
    ColliderRecord* record = nullptr;
    uint64_t seq = 0;
    bool compound = false; // a body of several shapes: each contact names its collider by child index
};

Side SideOf(const btCollisionObject* object) {
    switch (object->getUserIndex()) {
    case OWNER_COLLIDER: {
        auto* c = static_cast<ColliderRecord*>(object->getUserPointer());
        return {c, c->seq, false};
    }
    case OWNER_BODY: {
        const auto* b = static_cast<const BodyRecord*>(object->getUserPointer());
        return {b->sole, b->soleSeq, b->severalSolids};
    }
    default:
        return {};
    }
}

bool KeyLess(uint64_t alo, uint64_t ahi, uint64_t blo, uint64_t bhi) { return alo != blo ? alo < blo : ahi < bhi; }

struct Event {
    bool enter = false;
    bool trigger = false;
    core::Ref<Collider> a, b;
    core::Ref<Rigidbody> bodyA, bodyB;
    std::vector<core::ContactPoint> contacts; // normals towards a
    core::Vec3 impulse{0};                    // on a
    core::Vec3 velocityA{0}, velocityB{0};
};

core::Vec3 VelocityOf(const ColliderRecord& c) { return c.body ? ToVec(c.body->preStepVelocity) : core::Vec3(0); }

Event MakeEvent(bool enter, ColliderRecord& a, ColliderRecord& b) {
    Event e;
    e.enter = enter;
    e.trigger = a.isTrigger || b.isTrigger;
    e.a.Reset(a.collider);
    e.b.Reset(b.collider);
    e.bodyA.Reset(BodyOf(a));
    e.bodyB.Reset(BodyOf(b));
    e.velocityA = VelocityOf(a);
    e.velocityB = VelocityOf(b);
    return e;
}

// Calls the hooks of every enabled component on the collider's object and, if the body sits
// on another object, on the body's object too.
void Deliver(const Event& e, bool sideA) {
    const core::Ref<Collider>& self = sideA ? e.a : e.b;
    const core::Ref<Collider>& other = sideA ? e.b : e.a;
    const core::Ref<Rigidbody>& selfBody = sideA ? e.bodyA : e.bodyB;
    const core::Ref<Rigidbody>& otherBody = sideA ? e.bodyB : e.bodyA;
    if (!self || !other) return;
    core::Collision collision;
    if (!e.trigger) {
        float sign = sideA ? 1.0f : -1.0f;
        collision.contacts = e.contacts;
        for (auto& c : collision.contacts) c.normal *= sign;
        collision.impulse = e.impulse * sign;
        collision.relativeVelocity = sideA ? e.velocityB - e.velocityA : e.velocityA - e.velocityB;
    }
    std::vector<core::SceneObject*> objects{&self->GetSceneObject()};
    if (selfBody && &selfBody->GetSceneObject() != objects[0]) objects.push_back(&selfBody->GetSceneObject());
    std::vector<core::Ref<core::Component>> targets;
    for (core::SceneObject* o : objects)
        for (auto& c : o->Components()) targets.emplace_back(c.get());
    for (auto& target : targets) {
        if (!target || !target->IsActiveAndEnabled() || !other) continue;
        if (e.trigger) {
            if (e.enter)
                target->OnTriggerEnter(*other);
            else
                target->OnTriggerExit(*other);
        } else {
            collision.collider = other.Get();
            collision.body = otherBody.Get();
            collision.sceneObject = &other->GetSceneObject();
            if (e.enter)
                target->OnCollisionEnter(collision);
            else
                target->OnCollisionExit(collision);
        }
    }
}

} // namespace

void ContactTracker::Collect() {
    seen.clear();
    btCollisionDispatcher& dispatcher = world.Dispatcher();
    int count = dispatcher.getNumManifolds();
    for (int i = 0; i < count; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        int points = m->getNumContacts();
        if (points == 0) continue;
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        Side s0 = SideOf(o0), s1 = SideOf(o1);
        if (!s0.compound && !s1.compound) {
            // One collider on each side: the pair does not depend on the point.
            if (!s0.record || !s1.record || s0.record == s1.record) continue;
            if (s0.seq > s1.seq) std::swap(s0, s1);
            bool close = false;
            for (int p = 0; p < points && !close; ++p) close = m->getContactPoint(p).getDistance() <= ENTER_DISTANCE;
            seen.push_back({s0.seq, s1.seq, s0.record, s1.record, i, close});
            continue;
        }
        size_t first = seen.size();
        for (int p = 0; p < points; ++p) {
            const btManifoldPoint& pt = m->getContactPoint(p);
            ColliderRecord* c0 = ResolveCollider(o0, pt.m_index0);
            ColliderRecord* c1 = ResolveCollider(o1, pt.m_index1);
            if (!c0 || !c1 || c0 == c1) continue;
            if (c0->seq > c1->seq) std::swap(c0, c1);
            bool close = pt.getDistance() <= ENTER_DISTANCE;
            auto same = std::find_if(seen.begin() + std::ptrdiff_t(first), seen.end(),
                                     [&](const Sighting& s) { return s.a == c0 && s.b == c1; });
            if (same != seen.end())
                same->close |= close;
            else
                seen.push_back({c0->seq, c1->seq, c0, c1, i, close});
        }
    }
    // Bullet keeps its manifolds in a steady order while nothing starts or stops touching:
    // then last step's sorting order still holds and the sort is skipped.
    bool same = seen.size() == lastKeys.size();
    for (size_t i = 0; same && i < seen.size(); ++i) same = seen[i].lo == lastKeys[i].first && seen[i].hi == lastKeys[i].second;
    if (!same) {
        lastKeys.clear();
        for (const Sighting& x : seen) lastKeys.emplace_back(x.lo, x.hi);
        SortOrder();
    }
    sorted.clear();
    for (uint32_t i : order) sorted.push_back(seen[i]);
    seen.swap(sorted);
}

void ContactTracker::SortOrder() {
    size_t n = seen.size();
    order.resize(n);
    for (size_t i = 0; i < n; ++i) order[i] = uint32_t(i);
    scratch.resize(n);
    uint64_t usedLo = 0, usedHi = 0;
    for (const Sighting& x : seen) {
        usedLo |= x.lo;
        usedHi |= x.hi;
    }
    // A radix sort, least significant byte first (hi, then lo), over as many bytes as the
    // largest key uses. Each pass keeps the order among equal bytes, so equal keys stay in
    // manifold order as collected. About half the steps sort; a comparison sort spent most
    // of that time on mispredicted branches.
    for (int part = 0; part < 2; ++part) {
        uint64_t used = part == 0 ? usedHi : usedLo;
        for (unsigned shift = 0; shift < 64 && (used >> shift) != 0; shift += 8) {
            auto digit = [&](uint32_t i) { return size_t(((part == 0 ? seen[i].hi : seen[i].lo) >> shift) & 0xFF); };
            std::array<uint32_t, 257> start{};
            for (uint32_t i : order) ++start[digit(i) + 1];
            for (size_t d = 1; d < start.size(); ++d) start[d] += start[d - 1];
            for (uint32_t i : order) scratch[start[digit(i)]++] = i;
            order.swap(scratch);
        }
    }
}

void ContactTracker::Update() {
    Collect();
    std::vector<Event> events;
    next.clear();
    btCollisionDispatcher& dispatcher = world.Dispatcher();
    auto enter = [&](size_t from, size_t to) {
        ColliderRecord& a = *seen[from].a;
        ColliderRecord& b = *seen[from].b;
        Event e = MakeEvent(true, a, b);
        if (!e.trigger)
            for (size_t s = from; s < to; ++s) {
                const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(seen[s].manifold);
                for (int p = 0; p < m->getNumContacts(); ++p) {
                    const btManifoldPoint& pt = m->getContactPoint(p);
                    ColliderRecord* c0 = ResolveCollider(m->getBody0(), pt.m_index0);
                    ColliderRecord* c1 = ResolveCollider(m->getBody1(), pt.m_index1);
                    bool aFirst = c0 == &a && c1 == &b;
                    if (!aFirst && !(c0 == &b && c1 == &a)) continue;
                    // Bullet's normal points from body 1 to body 0.
                    core::Vec3 normal = ToVec(pt.m_normalWorldOnB) * (aFirst ? 1.0f : -1.0f);
                    core::Vec3 point = (ToVec(pt.getPositionWorldOnA()) + ToVec(pt.getPositionWorldOnB())) * 0.5f;
                    e.contacts.push_back({point, normal, pt.getDistance()});
                    e.impulse += normal * pt.getAppliedImpulse();
                }
            }
        events.push_back(std::move(e));
    };

    size_t k = 0;
    for (size_t g = 0; g < seen.size();) {
        size_t end = g;
        bool close = false;
        while (end < seen.size() && seen[end].lo == seen[g].lo && seen[end].hi == seen[g].hi) close |= seen[end++].close;
        for (; k < touching.size() && KeyLess(touching[k].lo, touching[k].hi, seen[g].lo, seen[g].hi); ++k)
            events.push_back(MakeEvent(false, *touching[k].a, *touching[k].b));
        bool known = k < touching.size() && touching[k].lo == seen[g].lo && touching[k].hi == seen[g].hi;
        if (known) ++k;
        if (known || close) next.push_back({seen[g].lo, seen[g].hi, seen[g].a, seen[g].b});
        if (!known && close) enter(g, end);
        g = end;
    }
    for (; k < touching.size(); ++k) events.push_back(MakeEvent(false, *touching[k].a, *touching[k].b));
    touching.swap(next);

    // Hooks may enable, disable or destroy anything: only Refs are held from here on.
    for (const Event& e : events) {
        Deliver(e, true);
        Deliver(e, false);
    }
}

void ContactTracker::Forget(const ColliderRecord& record) {
    std::erase_if(touching, [&](const Pair& p) { return p.a == &record || p.b == &record; });
}

} // namespace lurch::engine::physics::detail
