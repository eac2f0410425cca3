#include "engine/puppet/KinematicRoot.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/physics/Physics.h"
#include "engine/puppet/Puppet.h"
#include "engine/puppet/StablePd.h"

namespace lurch::engine::puppet {

using core::Vec3;
using physics::Physics;
using physics::QueryTriggerInteraction;

namespace {
constexpr float SKIN = 0.01f;      // kept between the sweep and a wall
constexpr int SLIDE_PASSES = 3;    // a corner takes two
constexpr float HIPS_RAY = 3;      // how far below the hips the ground is looked for
} // namespace

void KinematicRoot::Describe(core::TypeBuilder<KinematicRoot>& t) {
    t.Field("puppet", &KinematicRoot::puppet)
        .Field("radius", &KinematicRoot::radius)
        .Field("stepHeight", &KinematicRoot::stepHeight)
        .Field("groundSnap", &KinematicRoot::groundSnap)
        .Field("maxSlope", &KinematicRoot::maxSlope)
        .Field("maxDrop", &KinematicRoot::maxDrop)
        .Field("collisionMask", &KinematicRoot::collisionMask)
        .Field("maxMove", &KinematicRoot::maxMove)
        .Field("gravity", &KinematicRoot::gravity);
    t.Method("Warp", &KinematicRoot::Warp);
}

void KinematicRoot::Warp() {
    last = GetTransform().Position();
    haveLast = StablePd::IsFinite(last);
    fallSpeed = 0;
    grounded = false; // until the next correction finds ground where he was put
}

bool KinematicRoot::Walkable(const Vec3& normal) const { return normal.y >= std::cos(maxSlope * core::DEG2RAD); }

bool KinematicRoot::GroundWithin(const Vec3& at, float depth, Vec3* ground) const {
    physics::RaycastHit hit;
    if (!Physics::Raycast(at + Vec3(0, stepHeight, 0), Vec3(0, -1, 0), hit, stepHeight + depth, collisionMask,
                          QueryTriggerInteraction::Ignore) ||
        !Walkable(hit.normal))
        return false;
    if (ground) *ground = hit.point;
    return true;
}

Vec3 KinematicRoot::Slide(const Vec3& from, const Vec3& move) const {
    const Vec3 lift(0, stepHeight + radius, 0);
    Vec3 at = from + lift;
    Vec3 remaining = move;
    for (int pass = 0; pass < SLIDE_PASSES; ++pass) {
        const float length = glm::length(remaining);
        if (length < 1e-5f) break;
        const Vec3 direction = remaining / length;
        physics::RaycastHit hit;
        if (!Physics::SphereCast(at, radius, direction, hit, length + SKIN, collisionMask, QueryTriggerInteraction::Ignore) ||
            Walkable(hit.normal)) {
            at += remaining;
            break;
        }
        const float travel = std::max(0.0f, hit.distance - SKIN);
        at += direction * travel;
        remaining -= direction * travel;
        Vec3 wall(hit.normal.x, 0, hit.normal.z);
        if (glm::length(wall) < 1e-4f) break;
        wall = glm::normalize(wall);
        remaining -= wall * std::min(0.0f, glm::dot(remaining, wall)); // what pushes into the wall goes
    }
    return at - lift;
}

void KinematicRoot::Apply() {
    const core::TimeState& time = GetRuntime().GetTime();
    if (appliedFrame == time.frameCount) return;
    appliedFrame = time.frameCount;
    core::Transform& t = GetTransform();
    Vec3 p = t.Position();
    if (!StablePd::IsFinite(p)) {
        if (haveLast) t.SetPosition(last);
        return;
    }
    if (!haveLast) Warp();
    const float dt = float(time.deltaTime);

    if (Puppet* owner = puppet.Get(); owner && owner->RootFollowsHips() && owner->MuscleCount() > 0) {
        if (const physics::Rigidbody* hips = owner->Body(0)) {
            const Vec3 h = hips->Position();
            if (StablePd::IsFinite(h)) {
                // On the ground under him, or with him where there is none (off a ledge).
                p = h;
                physics::RaycastHit hit;
                if (Physics::Raycast(h, Vec3(0, -1, 0), hit, HIPS_RAY, collisionMask, QueryTriggerInteraction::Ignore))
                    p.y = hit.point.y;
                t.SetPosition(p);
                last = p;
                fallSpeed = 0;
                return;
            }
        }
    }

    const Vec3 delta = p - last;
    const Vec3 flat(delta.x, 0, delta.z);
    const bool walk = glm::length(flat) <= maxMove; // longer: a script's jump, which goes where it was put
    Vec3 next = walk ? Slide(last, flat) : Vec3(p.x, last.y, p.z);
    next.y += delta.y;

    // Ground: from a step above, down to the snap distance or as far as this frame's fall.
    const float fall = grounded ? 0.0f : (fallSpeed + gravity * dt) * dt;
    const float reach = std::max(groundSnap, fall);
    Vec3 ground;
    bool found = GroundWithin(next, reach, &ground);
    if (!found && grounded && walk && maxDrop > 0 && !GroundWithin(next, maxDrop, nullptr)) {
        // Nothing to land on below where he is going: he stays on the ledge while it holds him.
        const Vec3 stay(last.x, next.y, last.z);
        if ((found = GroundWithin(stay, reach, &ground))) next = stay;
    }
    if (found) {
        next.y = ground.y;
        fallSpeed = 0;
        grounded = true;
    } else {
        fallSpeed += gravity * dt;
        next.y -= fallSpeed * dt;
        grounded = false;
    }
    t.SetPosition(next);
    last = next;
}

} // namespace lurch::engine::puppet
