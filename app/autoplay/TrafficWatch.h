#pragma once
// The street's traffic as a player at a crossing judges it: the lanes the cars drive along,
// the cars on them now (where, how fast, how big) and when the next one is due to leave (a
// whole interval after the last one he saw leave; any lane may get it). From that it tells
// whether a runner going on along the street would be on a lane while a car is passing there.
#include <optional>
#include <vector>

#include "app/autoplay/ColliderSpan.h"
#include "app/autoplay/KeptSearch.h"
#include "app/autoplay/StreetLine.h"
#include "engine/core/Ref.h"

namespace lurch::engine::core {
class Runtime;
}
namespace lurch::game::hazards {
class Transport;
class TransportManager;
}

namespace lurch::app::autoplay {

class TrafficWatch {
public:
    static constexpr float BODY = 0.6f;   // metres around the runner's middle a car must keep off
    static constexpr float MARGIN = 0.5f; // seconds kept between a car and the runner
    static constexpr float REACH = 9;     // metres ahead of the runner that lanes are watched

    // This frame's traffic along `street`.
    void Look(engine::core::Runtime& runtime, const StreetLine& street);
    void Forget();

    // Whether a runner at `at` going along the street would meet a car on a lane whose
    // crossing begins within REACH: he gets onto a lane no sooner than at `fastest` m/s from
    // now, and off it no later than at `slowest` m/s once `delay` seconds have passed.
    bool CarComing(const StreetLine& street, const engine::core::Vec3& at, float fastest, float slowest,
                   float delay) const;
    // Metres from `at` to where the first crossing ahead begins (where a car could touch him);
    // negative while he is on one, empty when none is within REACH.
    std::optional<float> ToCrossing(const StreetLine& street, const engine::core::Vec3& at) const;

private:
    struct Lane {
        engine::core::Vec3 a{0}, direction{0, 0, 1}; // from the start along the drive, level unit
        float speed = 0;                             // m/s
        const game::hazards::TransportManager* manager = nullptr;
    };
    struct Car {
        Lane lane;
        Span along;  // of the lane, from its start
        Span street; // of the street, from its origin
    };
    struct Schedule {
        engine::core::Ref<game::hazards::TransportManager> manager;
        double lastDeparture = 0;
    };
    // Where the runner's path at `across` meets a lane: metres along the street and along the lane.
    static std::optional<engine::core::Vec2> Meeting(const StreetLine& street, const Lane& lane, float across);
    // Seconds from now until the next departure of that lane's manager.
    double NextDeparture(const Lane& lane) const;

    std::vector<Lane> lanes;
    std::vector<Car> cars;
    std::vector<Schedule> schedules;
    std::vector<engine::core::Ref<game::hazards::Transport>> driving; // as of the last look
    KeptSearch<game::hazards::TransportManager> managers;
    KeptSearch<game::hazards::Transport> transports;
    Span carLength{-2, 2}, carWidth{-1, 1}; // of the biggest car, in its own frame
    double now = 0;
};

} // namespace lurch::app::autoplay
