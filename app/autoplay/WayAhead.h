#pragma once
// What lies ahead of the runner on the street, as a player sees it: the hazards and rivals in
// his way, each the stretch of street its shape covers, along and across the middle line. He
// looks with a fan of sphere casts from his eye over the road ahead (the first thing each one
// meets is seen) and remembers what he has seen until he is past it, since a thing at his
// side drops out of the fan. A thing that moves (a cyclist, a pedestrian, a rival) covers too
// where it will be when he gets to it. Cars are not in it: they cross the street, and the
// crossing watch judges them. The street pilot picks a lane through the rest.
#include <vector>

#include "app/autoplay/StreetLine.h"
#include "engine/core/Ref.h"

namespace lurch::engine::core {
class Transform;
}
namespace lurch::engine::physics {
class Collider;
}

namespace lurch::app::autoplay {

class WayAhead {
public:
    static constexpr int HAZARD_LAYER = 9;      // barriers, chickens, pedestrians, cyclists, the policeman, cars
    static constexpr int RUNNER_LAYER = 8;      // the runners' bodies: his own and his rivals'
    static constexpr float EYE_HEIGHT = 0.6f;   // metres above his feet the casts start
    static constexpr float CAST_RADIUS = 0.35f; // ... and their reach up and down from there
    static constexpr float FAN_STEP = 0.5f;     // metres across the road between the casts' aims
    // How much a thing in the way weighs: one that knocks him out, one that knocks him back,
    // a rival he would only jostle.
    static constexpr float DEADLY = 3, KNOCKBACK = 1, RIVAL = 0.3f;

    struct Obstacle {
        float from = 0, to = 0;    // metres along the street
        float left = 0, right = 0; // metres across it, right of the middle positive
        float danger = KNOCKBACK;
    };

    WayAhead() = default;
    explicit WayAhead(std::vector<Obstacle> obstacles) : obstacles(std::move(obstacles)) {}

    // One look from a runner standing at `feet` (whose body is under `self`) going along at
    // `pace` m/s, over `distance` metres of street ahead, at frame time `now`. Forgets what is
    // behind him or gone.
    void Look(const StreetLine& street, const engine::core::Vec3& feet, const engine::core::Transform& self,
              float distance, float pace, double now);
    void Forget() { seen.clear(), obstacles.clear(); }

    const std::vector<Obstacle>& Obstacles() const { return obstacles; }

    // The offset across the street to run along for the next `distance` metres from `along`,
    // keeping `clearance` from hazards (half that from rivals) and inside the road: the middle
    // when it is clear, else `lane` (the one chosen before) when it is, else the offset that
    // weighs being near `across` (where the runner is) and the middle against how soon and by
    // how bad a thing it is blocked.
    float ClearLane(const StreetLine& street, float along, float across, float lane, float distance,
                    float clearance) const;

private:
    struct Seen {
        engine::core::Ref<engine::physics::Collider> collider;
        float danger = KNOCKBACK;
        engine::core::Vec2 centre{0}, velocity{0}; // along and across the street
        double at = 0;                             // frame time of `centre`
        bool tracked = false;                      // `centre` is from an earlier look
    };
    void See(engine::physics::Collider& collider);

    std::vector<Seen> seen;
    std::vector<Obstacle> obstacles; // of `seen`, as of the last look
};

} // namespace lurch::app::autoplay
