/*
 * Predicts whether a runner and a car will be on the same patch of street at the same time. Look
 * has to run first each frame: it rebuilds the lanes and moving cars, and updates the departure
 * clocks and car sizes that carry over between frames. Meeting then finds where the runner's line
 * cuts a lane, and CarComing compares the time he spends there with the time each car does, for
 * cars already driving and for departures still to come. ToCrossing uses the same geometry without
 * the timing.
 */
#include "app/autoplay/TrafficWatch.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/hazards/Transport.h"
#include "game/hazards/TransportManager.h"
#include "game/tuning/RemoteSettingsValues.h"

namespace lurch::app::autoplay {

using engine::core::Vec2;
using engine::core::Vec3;
using game::hazards::Transport;
using game::hazards::TransportManager;

namespace {

constexpr float SLOWEST = 0.3f;     // m/s: a runner slower than this is taken to go at it
constexpr int DEPARTURES_AHEAD = 4; // departures still to come that are judged
// Compared with the sine of the angle between lane and street, so lanes within about 17 degrees of
// parallel are left out. It also keeps the division in Meeting away from zero.
constexpr float CROSSES_AT = 0.3f;  // a lane at a shallower angle to the street does not cross it

// The span of the object's colliders along `axis`, from `base` (a point on it); empty when it has none.
std::optional<Span> BodySpan(const engine::core::SceneObject& object, const Vec3& axis, float base) {
    std::optional<Span> all;
    for (const auto* c : object.GetComponents<engine::physics::Collider>()) {
        if (!c->IsActiveAndEnabled()) continue;
        const Span s = SpanAlong(*c, axis);
        // Subtracting base makes the span relative to the caller's chosen point, such as the car's
        // own position or the start of a lane.
        all = all ? Span{std::min(all->lo, s.lo - base), std::max(all->hi, s.hi - base)}
                  : Span{s.lo - base, s.hi - base};
    }
    return all;
}

// `v` made level and unit length; empty when it stands straight up or is too short.
std::optional<Vec3> Level(const Vec3& v) {
    const Vec3 level{v.x, 0, v.z};
    if (glm::length(level) < 1e-3f) return std::nullopt;
    return glm::normalize(level);
}

} // namespace

void TrafficWatch::Forget() {
    lanes.clear(), cars.clear(), schedules.clear(), driving.clear();
    managers.Forget(), transports.Forget();
}

void TrafficWatch::Look(engine::core::Runtime& runtime, const StreetLine& street) {
    now = runtime.GetTime().time;
    lanes.clear();
    cars.clear();
    const float driveTime = game::tuning::RemoteSettingsValues::TIME_SPEED_CAR;
    auto laneOf = [](const TransportManager::TransportPath& path, float seconds,
                     const TransportManager* manager) -> std::optional<Lane> {
        const engine::core::SceneObject *a = path.A.Get(), *b = path.B.Get();
        // Written as a negated test so that a NaN time is refused along with zero and negative
        // ones.
        if (!a || !b || !(seconds > 0)) return std::nullopt;
        const Vec3 from = a->GetTransform().Position(), to = b->GetTransform().Position();
        const std::optional<Vec3> direction = Level(to - from);
        if (!direction) return std::nullopt;
        return Lane{from, *direction, glm::length(to - from) / seconds, manager};
    };

    for (TransportManager* manager : managers.Find(runtime)) {
        if (std::none_of(schedules.begin(), schedules.end(), [&](const Schedule& s) { return s.manager == manager; }))
            schedules.push_back({manager, now}); // its clock runs from about now
        for (const auto& path : manager->transportPaths)
            if (std::optional<Lane> lane = laneOf(path, driveTime, manager)) lanes.push_back(*lane);
        for (const auto& ref : manager->transports) {
            const Transport* car = ref.Get();
            if (!car) continue;
            const engine::core::Transform& t = car->GetTransform();
            const std::optional<Span> length = BodySpan(car->GetSceneObject(), t.Forward(), glm::dot(t.Position(), t.Forward()));
            const std::optional<Span> width = BodySpan(car->GetSceneObject(), t.Right(), glm::dot(t.Position(), t.Right()));
            // The sizes only widen, starting from 4 m by 2 m, and Forget leaves them alone. One
            // size therefore stands for every car still to leave, whichever it turns out to be.
            if (length) carLength = {std::min(carLength.lo, length->lo), std::max(carLength.hi, length->hi)};
            if (width) carWidth = {std::min(carWidth.lo, width->lo), std::max(carWidth.hi, width->hi)};
        }
    }

    std::vector<engine::core::Ref<Transport>> nowDriving;
    for (Transport* car : transports.Find(runtime)) {
        if (!car->play) continue;
        const std::optional<Lane> lane = laneOf(car->transportPath, car->time, car->transportManager.Get());
        if (!lane) continue;
        nowDriving.emplace_back(car);
        // A car that was not driving at the last look has just left, so its manager's clock
        // restarts now. On the first look this holds for every car already under way.
        if (std::none_of(driving.begin(), driving.end(), [&](const auto& d) { return d.Get() == car; }))
            for (Schedule& s : schedules)
                if (s.manager == car->transportManager.Get()) s.lastDeparture = now;
        const engine::core::SceneObject& object = car->GetSceneObject();
        const Vec3 at = car->GetTransform().Position();
        const float along = glm::dot(at - lane->a, lane->direction), middle = street.Along(at);
        const Span onLane = BodySpan(object, lane->direction, glm::dot(lane->a, lane->direction))
                                .value_or(Span{along + carLength.lo, along + carLength.hi});
        // Cars cross the street, so it is mostly their width that lies along it; hence the
        // fallback to carWidth when a car has no active collider.
        const Span onStreet = BodySpan(object, street.direction, glm::dot(street.origin, street.direction))
                                  .value_or(Span{middle + carWidth.lo, middle + carWidth.hi});
        cars.push_back({*lane, onLane, onStreet});
    }
    // Replaced only after the loop, because the loop compares against the previous look's list to
    // spot departures.
    driving = std::move(nowDriving);
}

std::optional<Vec2> TrafficWatch::Meeting(const StreetLine& street, const Lane& lane, float across) {
    const float sa = street.Along(lane.a), xa = street.Across(lane.a);
    const float ds = glm::dot(lane.direction, street.direction), dx = glm::dot(lane.direction, street.Right());
    if (std::abs(dx) < CROSSES_AT) return std::nullopt;
    // Solves for the distance along the lane at which its sideways position equals the runner's. A
    // lane starting 30 m along and 10 m left, heading straight right, meets a runner 2 m right of
    // the middle at c = 12, giving (30, 12).
    const float c = (across - xa) / dx;
    return Vec2{sa + ds * c, c};
}

double TrafficWatch::NextDeparture(const Lane& lane) const {
    for (const Schedule& s : schedules) {
        const TransportManager* manager = s.manager.Get();
        if (manager != lane.manager || !manager) continue;
        const double interval = std::max(0.1f, manager->interval);
        // One that was due but not seen (every car out) restarts the clock all the same.
        double next = s.lastDeparture + interval;
        // Skips whole intervals until the time is no longer past: last departure at 10, interval 3
        // and now 17 give 13, then 13 + 2 × 3 = 19, so 2 s remain.
        if (next < now) next += interval * std::ceil((now - next) / interval);
        return next - now;
    }
    return 0; // a manager never seen: a car may leave at any moment
}

bool TrafficWatch::CarComing(const StreetLine& street, const Vec3& at, float fastest, float slowest,
                             float delay) const {
    const float s0 = street.Along(at), across = street.Across(at);
    // The floor keeps the divisions below finite for a standing runner, and raising fast first
    // guarantees the clamp a lower bound that does not exceed its upper one.
    const float fast = std::max(fastest, SLOWEST), slow = std::clamp(slowest, SLOWEST, fast);
    struct Window {
        double in, out;
    };
    // When he is on the strip of street from `lo` to `hi`; empty once past it or while it is out of reach.
    auto onStrip = [&](float lo, float hi) -> std::optional<Window> {
        if (s0 - BODY >= hi || lo - BODY - s0 > REACH) return std::nullopt;
        // The earliest entry uses the fast speed and the latest exit the slow one, so the window
        // covers every pace between. At 10 m, with a strip from 14 to 16, speeds 5 and 2 and no
        // delay, he is on it from 0.68 s to 3.3 s.
        const double in = s0 + BODY > lo ? 0.0 : (lo - BODY - s0) / fast;
        return Window{in, delay + (hi + BODY - s0) / slow};
    };
    // When a car covering `along` of its lane (moving on at `laneSpeed` from `startIn` s) covers him at `meet`.
    auto carAt = [&](float meet, Span along, float laneSpeed, double startIn) {
        // The front end reaches him first and the rear end leaves him last. With meet 12, a car
        // spanning -2 to 2, 10 m/s and a start in 1 s, it covers him from 1.94 s to 2.46 s. The
        // speed is above zero because laneOf refuses lanes that are too short.
        return Window{startIn + (meet - BODY - along.hi) / laneSpeed, startIn + (meet + BODY - along.lo) / laneSpeed};
    };
    auto clash = [](const Window& runner, const Window& car) {
        // A car whose window has already closed has gone by and is ignored, even if the margin
        // would still overlap.
        return car.out > 0 && runner.in - MARGIN < car.out && car.in < runner.out + MARGIN;
    };

    for (const Car& car : cars) {
        const std::optional<Vec2> meet = Meeting(street, car.lane, across);
        const std::optional<Window> runner = onStrip(car.street.lo, car.street.hi);
        if (meet && runner && clash(*runner, carAt(meet->y, car.along, car.lane.speed, 0))) return true;
    }
    for (const Lane& lane : lanes) {
        const std::optional<Vec2> meet = Meeting(street, lane, across);
        if (!meet) continue;
        const std::optional<Window> runner = onStrip(meet->x + carWidth.lo, meet->x + carWidth.hi);
        if (!runner) continue;
        const double first = NextDeparture(lane), interval = lane.manager ? std::max(0.1f, lane.manager->interval) : 1;
        for (int k = 0; k < DEPARTURES_AHEAD; ++k) {
            const double leaves = first + k * interval;
            // Departures come in time order, so once one leaves after the runner is clear, the
            // later ones cannot matter either.
            if (leaves > runner->out + MARGIN) break;
            if (clash(*runner, carAt(meet->y, carLength, lane.speed, leaves))) return true;
        }
    }
    return false;
}

std::optional<float> TrafficWatch::ToCrossing(const StreetLine& street, const Vec3& at) const {
    const float s0 = street.Along(at), across = street.Across(at);
    std::optional<float> nearest;
    for (const Lane& lane : lanes) {
        const std::optional<Vec2> meet = Meeting(street, lane, across);
        if (!meet) continue;
        // The strip is widened by BODY just as in CarComing, so both agree on where a crossing
        // begins. With the crossing at 15 m and a width of -1 to 1 it starts at 13.4: a runner at
        // 10 gets 3.4, one at 14 gets -0.6, and from 16.6 on it is behind him.
        const float lo = meet->x + carWidth.lo - BODY, hi = meet->x + carWidth.hi + BODY;
        if (s0 >= hi) continue;
        const float to = lo - s0;
        if (to > REACH) continue;
        if (!nearest || to < *nearest) nearest = to;
    }
    return nearest;
}

} // namespace lurch::app::autoplay
