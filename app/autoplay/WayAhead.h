#pragma once
// What lies ahead of the runner on the street, as a player sees it: the things that knock a
// runner back (barriers, cones), each the stretch of street its shape covers, along and across
// the middle line. The street pilot picks a clear lane through them.
#include <cstdint>
#include <vector>

#include "app/autoplay/StreetLine.h"
#include "engine/core/Ref.h"

namespace lurch::engine::core {
class Runtime;
}
namespace lurch::game::hazards {
class KnockbackCollider;
}

namespace lurch::app::autoplay {

class WayAhead {
public:
    struct Obstacle {
        float from = 0, to = 0;     // metres along the street
        float left = 0, right = 0;  // metres across it, right of the middle positive
    };

    // The knock-back colliders of the scene, active or not, as a search over every object
    // last found them; searched again only once a component has been attached anywhere, for
    // the street holds thousands of objects and the look comes every frame.
    struct Hazards {
        std::vector<engine::core::Ref<const game::hazards::KnockbackCollider>> found;
        std::uint64_t attachedAtSearch = 0;
        bool searched = false;
    };

    static WayAhead Look(const engine::core::Runtime& runtime, const StreetLine& street, Hazards& hazards);
    static WayAhead Look(const engine::core::Runtime& runtime, const StreetLine& street) {
        Hazards fresh;
        return Look(runtime, street, fresh);
    }
    explicit WayAhead(std::vector<Obstacle> obstacles) : obstacles(std::move(obstacles)) {}

    const std::vector<Obstacle>& Obstacles() const { return obstacles; }

    // The offset across the street to run along for the next `distance` metres from `along`,
    // keeping `clearance` from every obstacle there and `clearance` inside the road: the
    // middle when it is clear, else `lane` (the one chosen before) when it is, else the clear
    // offset nearest to `across`, where the runner is. `lane` when nothing is clear.
    float ClearLane(const StreetLine& street, float along, float across, float lane, float distance,
                    float clearance) const;

private:
    std::vector<Obstacle> obstacles;
};

} // namespace lurch::app::autoplay
