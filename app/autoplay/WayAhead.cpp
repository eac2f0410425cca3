#include "app/autoplay/WayAhead.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/autoplay/ColliderSpan.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/character/Player.h"
#include "game/hazards/KillPlayerCollider.h"
#include "game/hazards/Transport.h"

namespace lurch::app::autoplay {

using engine::core::Vec2;
using engine::core::Vec3;
using engine::physics::Collider;

namespace {

constexpr float LANE_STEP = 0.25f;         // metres between the offsets tried
constexpr float BEHIND = 1.2f;             // an obstacle he is passing still counts this far back: his legs
constexpr int LOOKS_PAST_HIMSELF = 4;      // casts that meet his own swinging limbs go on past them
constexpr float PAST = 0.05f;              // metres beyond his own limb a cast goes on from
constexpr float BLOCKED_COST = 12;         // metres of a detour worth as much as a lane knocked shut right ahead
constexpr float KEEP_LANE = 0.3f;          // metres of a detour the lane already chosen is worth
constexpr float LATERAL_PER_METRE = 0.45f; // metres he moves across per metre along, cutting over
constexpr float REACTION = 1;              // metres along before a cut over gets going
constexpr float NEAR_EQUAL = 0.01f;        // metres: keeping his distance from a thing beside him is no closing in
constexpr float ALONGSIDE = 1;             // metres ahead a thing is as good as beside him: too late to do better
constexpr float MOVING = 0.3f;             // m/s: slower than this a thing is taken to stand
constexpr float SLOWEST_CLOSING = 0.5f;    // m/s he is taken to close in on a thing at least
constexpr float FORESIGHT = 3;             // seconds ahead a moving thing is followed at most
constexpr float VELOCITY_SMOOTHING = 0.3f; // of a new reading of how a thing moves

float DangerOf(const Collider& c) {
    const engine::core::SceneObject& object = c.GetSceneObject();
    if (object.GetComponentInParent<game::hazards::KillPlayerCollider>()) return WayAhead::DEADLY;
    if (object.GetComponentInParent<game::character::Player>()) return WayAhead::RIVAL;
    return WayAhead::KNOCKBACK;
}

} // namespace

void WayAhead::See(Collider& collider) {
    if (std::none_of(seen.begin(), seen.end(), [&](const Seen& s) { return s.collider.Get() == &collider; }))
        seen.push_back({&collider, DangerOf(collider)});
}

void WayAhead::Look(const StreetLine& street, const Vec3& feet, const engine::core::Transform& self, float distance,
                    float pace, double now) {
    const uint32_t mask = (1u << HAZARD_LAYER) | (1u << RUNNER_LAYER);
    const Vec3 eye = feet + Vec3(0, EYE_HEIGHT, 0);
    auto cast = [&](const Vec3& aim) {
        Vec3 from = eye;
        float reach = glm::length(aim - from);
        if (reach < 1e-3f) return;
        const Vec3 direction = (aim - from) / reach;
        for (int i = 0; i < LOOKS_PAST_HIMSELF; ++i) {
            engine::physics::RaycastHit hit;
            if (!engine::physics::Physics::SphereCast(from, CAST_RADIUS, direction, hit, reach, mask,
                                                     engine::physics::QueryTriggerInteraction::Collide) ||
                !hit.collider)
                return;
            Collider& c = *hit.collider;
            if (c.GetTransform().IsChildOf(self)) {
                from += direction * (hit.distance + PAST);
                reach -= hit.distance + PAST;
                if (reach <= 0) return;
                continue;
            }
            // A car hides what is behind it and is the crossing watch's to judge.
            if (!c.GetSceneObject().GetComponentInParent<game::hazards::Transport>()) See(c);
            return;
        }
    };
    const int aims = int(std::floor(street.halfWidth / FAN_STEP));
    for (float reach : {distance, distance * 0.5f})
        for (int i = -aims; i <= aims; ++i) {
            Vec3 aim = street.AheadOf(feet, reach, float(i) * FAN_STEP);
            aim.y = eye.y;
            cast(aim);
        }

    const float along = street.Along(feet);
    const Vec3 right = street.Right();
    const float base = glm::dot(street.origin, street.direction), side = glm::dot(street.origin, right);
    obstacles.clear();
    std::erase_if(seen, [&](Seen& s) {
        const Collider* c = s.collider.Get();
        if (!c || !c->IsActiveAndEnabled()) return true;
        const Span on = SpanAlong(*c, street.direction), across = SpanAlong(*c, right);
        Obstacle o{on.lo - base, on.hi - base, across.lo - side, across.hi - side, s.danger};
        if (o.to < along - BEHIND) return true;

        const Vec2 centre{(o.from + o.to) * 0.5f, (o.left + o.right) * 0.5f};
        if (s.tracked && now > s.at)
            s.velocity += (Vec2((centre - s.centre) / float(now - s.at)) - s.velocity) * VELOCITY_SMOOTHING;
        s.centre = centre, s.at = now, s.tracked = true;
        // Where it will be when he gets to it, as well as where it is.
        if (glm::length(s.velocity) > MOVING) {
            const float closing = std::max(SLOWEST_CLOSING, pace - s.velocity.x);
            const Vec2 shift = s.velocity * std::min(FORESIGHT, std::max(0.0f, o.from - along) / closing);
            o.from = std::min(o.from, o.from + shift.x), o.to = std::max(o.to, o.to + shift.x);
            o.left = std::min(o.left, o.left + shift.y), o.right = std::max(o.right, o.right + shift.y);
        }
        obstacles.push_back(o);
        return false;
    });
}

float WayAhead::ClearLane(const StreetLine& street, float along, float across, float lane, float distance,
                          float clearance) const {
    std::vector<const Obstacle*> ahead;
    for (const Obstacle& o : obstacles)
        if (o.to >= along - BEHIND && o.from <= along + distance) ahead.push_back(&o);
    const float edge = std::max(0.0f, street.halfWidth - clearance);
    // How badly making for this offset is blocked: 0 when it is clear all the way, the worse
    // the nearer and the more dangerous the worst thing in the way. He gets there on a slant,
    // so a thing between where he is and it is in the way too. Beside a thing already, closer
    // than the clearance, he may keep his distance or edge away.
    auto blocked = [&](float offset) {
        if (std::abs(offset) > edge + 1e-4f) return std::numeric_limits<float>::max();
        const float ramp = std::abs(offset - across) / LATERAL_PER_METRE + REACTION;
        auto x = [&](float s) { return across + (offset - across) * std::clamp((s - along) / ramp, 0.0f, 1.0f); };
        float worst = 0;
        for (const Obstacle* o : ahead) {
            const float keep = o->danger < KNOCKBACK ? clearance * 0.5f : clearance;
            float lo = o->left - keep, hi = o->right + keep;
            if (o->from < along + ALONGSIDE) {
                if (across > o->right && across < hi) hi = across - NEAR_EQUAL;
                if (across < o->left && across > lo) lo = across + NEAR_EQUAL;
            }
            const float a = x(std::max(o->from, along)), b = x(o->to);
            if (std::max(a, b) > lo && std::min(a, b) < hi)
                worst = std::max(worst, o->danger * (1 - std::max(0.0f, o->from - along) / distance));
        }
        return worst;
    };
    if (blocked(0) <= 0) return 0;
    if (blocked(lane) <= 0) return lane;
    // Nearest to where he is, and of two as near, the one nearer the middle.
    auto cost = [&](float offset) {
        return std::abs(offset - across) + 0.25f * std::abs(offset) + BLOCKED_COST * blocked(offset);
    };
    float best = lane;
    float bestCost = std::abs(lane) > edge + 1e-4f ? std::numeric_limits<float>::max() : cost(lane) - KEEP_LANE;
    const int steps = int(std::floor(edge / LANE_STEP));
    for (int i = -steps; i <= steps; ++i) {
        const float offset = float(i) * LANE_STEP;
        if (const float c = cost(offset); c < bestCost) best = offset, bestCost = c;
    }
    return best;
}

} // namespace lurch::app::autoplay
