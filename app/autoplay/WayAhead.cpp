/*
 * Turns the colliders of knock-back hazards into rectangles in street coordinates and picks an
 * offset across the street that misses them. Look refreshes the caller's hazard cache if needed,
 * projects each live solid collider on the street line and hands the result to a WayAhead.
 * ClearLane then works on that snapshot alone, so a new Look is needed to see hazards that have
 * moved.
 */
#include "app/autoplay/WayAhead.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/hazards/KnockbackCollider.h"

namespace lurch::app::autoplay {

using engine::core::Vec3;

namespace {

constexpr float LANE_STEP = 0.25f;   // metres between the offsets tried
constexpr float BEHIND = 0.5f;       // an obstacle he is passing still counts this far back

// Half extents of a shape in its object's unscaled local units.
Vec3 HalfExtents(const engine::physics::ColliderShape& shape) {
    using Kind = engine::physics::ColliderShape::Kind;
    switch (shape.kind) {
    case Kind::Box: return shape.size * 0.5f;
    case Kind::Sphere: return Vec3(shape.radius);
    case Kind::Capsule: {
        Vec3 half(shape.radius);
        // The height includes the round ends, and one shorter than the diameter counts as a
        // sphere. Radius 0.5 and height 2 along axis 1 give 0.5, 1, 0.5.
        half[std::clamp(shape.direction, 0, 2)] = std::max(shape.radius, shape.height * 0.5f);
        return half;
    }
    case Kind::Mesh: break;
    }
    Vec3 extent(0);
    // The largest absolute coordinate on each axis gives a box even about the origin, which may be
    // roomier than the mesh but holds every vertex. Without vertices it shrinks to a point.
    if (shape.vertices)
        for (const Vec3& v : *shape.vertices) extent = glm::max(extent, glm::abs(v));
    return extent;
}

} // namespace

WayAhead WayAhead::Look(const engine::core::Runtime& runtime, const StreetLine& street, Hazards& hazards) {
    // The attach count stands in for a full search: while it is unchanged, the cached refs are
    // used again. Since the search takes in inactive hazards too, one that is switched on later
    // needs no new search.
    if (!hazards.searched || hazards.attachedAtSearch != runtime.ComponentsAttached()) {
        hazards.found.clear();
        for (const auto* hazard : runtime.FindObjectsOfType<game::hazards::KnockbackCollider>(true))
            hazards.found.emplace_back(hazard);
        hazards.attachedAtSearch = runtime.ComponentsAttached();
        hazards.searched = true;
    }
    std::vector<Obstacle> found;
    for (const auto& ref : hazards.found) {
        const game::hazards::KnockbackCollider* hazard = ref.Get();
        // Cached refs can outlast their objects or point to ones switched off, so this is checked
        // on each look.
        if (!hazard || hazard->IsDestroyPending() || hazard->GetSceneObject().IsDestroyPending() ||
            !hazard->IsActiveAndEnabled())
            continue;
        const engine::core::SceneObject& object = hazard->GetSceneObject();
        const engine::core::Transform& t = object.GetTransform();
        for (const auto* collider : object.GetComponents<engine::physics::Collider>()) {
            if (!collider->IsActiveAndEnabled() || collider->IsTrigger()) continue;
            const Vec3 half = HalfExtents(collider->Shape());
            // The ranges start inside out, so the first corner sets both ends of each.
            Obstacle o{std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest(),
                       std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest()};
            // The three low bits choose the signs: corner 5, binary 101, is +x, -y, +z. Taking all
            // eight through the transform covers a turned or scaled box in full.
            for (int corner = 0; corner < 8; ++corner) {
                const Vec3 sign{corner & 1 ? 1.0f : -1.0f, corner & 2 ? 1.0f : -1.0f, corner & 4 ? 1.0f : -1.0f};
                const Vec3 world = t.TransformPoint(collider->Center() + sign * half);
                const float along = street.Along(world), across = street.Across(world);
                o.from = std::min(o.from, along), o.to = std::max(o.to, along);
                o.left = std::min(o.left, across), o.right = std::max(o.right, across);
            }
            found.push_back(o);
        }
    }
    return WayAhead(std::move(found));
}

float WayAhead::ClearLane(const StreetLine& street, float along, float across, float lane, float distance,
                          float clearance) const {
    std::vector<const Obstacle*> ahead;
    for (const Obstacle& o : obstacles)
        if (o.to >= along - BEHIND && o.from <= along + distance) ahead.push_back(&o);
    const float edge = std::max(0.0f, street.halfWidth - clearance);
    // An offset exactly `clearance` from an obstacle still passes, and the small tolerance keeps
    // rounding from refusing the very edge of the road.
    auto clear = [&](float offset) {
        if (std::abs(offset) > edge + 1e-4f) return false;
        return std::none_of(ahead.begin(), ahead.end(), [&](const Obstacle* o) {
            return offset > o->left - clearance && offset < o->right + clearance;
        });
    };
    if (clear(0)) return 0;
    if (clear(lane)) return lane;
    // Starting from `lane` is what returns it when no offset on the grid is clear.
    float best = lane, bestCost = std::numeric_limits<float>::max();
    // Rounding down keeps the grid inside the edge: an edge of 1.1 gives 4 steps, offsets -1 to 1.
    const int steps = int(std::floor(edge / LANE_STEP));
    for (int i = -steps; i <= steps; ++i) {
        const float offset = float(i) * LANE_STEP;
        // Nearest to where he is, and of two as near, the one nearer the middle.
        const float cost = std::abs(offset - across) + 0.25f * std::abs(offset);
        // With him at 1, offset 0.5 costs 0.5 + 0.125 = 0.625 and 1.5 costs 0.5 + 0.375 = 0.875,
        // so 0.5 wins. On equal costs the lower offset stays, being tried first.
        if (clear(offset) && cost < bestCost) best = offset, bestCost = cost;
    }
    return best;
}

} // namespace lurch::app::autoplay
