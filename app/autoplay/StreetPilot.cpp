#include "app/autoplay/StreetPilot.h"

#include <algorithm>
#include <cmath>

#include "app/autoplay/Thumb.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "game/character/Player.h"
#include "game/entities/joystick/Joystick.h"
#include "game/race/GameManager.h"
#include "game/tuning/RemoteSettingsValues.h"

namespace lurch::app::autoplay {

using engine::core::Vec2;
using engine::core::Vec3;
using game::character::Player;

namespace {

constexpr double PACE_SMOOTHING = 0.3; // seconds his pace takes to show a change
constexpr float AIM_DISTANCE = 4;      // metres from him to the point steered at

// Heading of a level direction in degrees: 0 along +Z, 90 along +X (a turn to the right).
float Heading(Vec2 xz) { return glm::degrees(std::atan2(xz.x, xz.y)); }

bool IsHumanRunner(const Player& p) { return p.isPlayer && p.IsActiveAndEnabled() && p.joystick; }

// Knocked out (the wasted screens) or over the line (the finish and its screens): the race is
// not on for him, whatever the stick shows.
bool RaceOver(const Player& p) {
    const game::race::GameManager* race = game::race::GameManager::Instance();
    if (!race) return false;
    if (race->wasted) return true;
    return std::any_of(race->finishedPlayers.begin(), race->finishedPlayers.end(),
                       [&](const auto& finished) { return finished.Get() == &p; });
}

} // namespace

float StreetPilot::HeadingError(const Vec3& position, const Vec3& forward, const Vec3& target) {
    const Vec2 facing{forward.x, forward.z}, toTarget{target.x - position.x, target.z - position.z};
    if (glm::length(facing) < 1e-4f || glm::length(toTarget) < 1e-4f) return 0;
    float error = std::fmod(Heading(toTarget) - Heading(facing), 360.0f);
    if (error > 180) error -= 360;
    if (error <= -180) error += 360;
    return error;
}

Vec3 StreetPilot::AimPoint(const StreetLine& street, const Vec3& at, float lane) {
    const float cut = glm::radians(std::clamp(LANE_GAIN * (lane - street.Across(at)), -MAX_CUT, MAX_CUT));
    return at + (street.direction * std::cos(cut) + street.Right() * std::sin(cut)) * AIM_DISTANCE;
}

Vec2 StreetPilot::StickFor(float headingError, bool walk) {
    const float length = walk ? WALK_DEFLECTION : RUN_DEFLECTION;
    const float most = walk ? MAX_SIDEWAYS_WALK : MAX_SIDEWAYS_RUN;
    const float x = std::clamp(headingError / DEGREES_FOR_FULL, -most, most);
    return {x, std::sqrt(length * length - x * x)};
}

bool StreetPilot::Recognise(engine::core::Runtime& runtime, engine::ui::UiSystem& ui) {
    stick.reset();
    if (!runner || !IsHumanRunner(*runner)) {
        runner.Reset();
        for (Player* p : runtime.FindObjectsOfType<Player>())
            if (IsHumanRunner(*p)) {
                runner = p;
                street = StreetLine::Find(runtime);
                way.Forget();
                traffic.Forget();
                waiting = goingOver = false;
                lastAlong = pace = 0;
                break;
            }
    }
    if (!runner || RaceOver(*runner)) return false;
    stick = StickView::Look(*runner->joystick, ui);
    return stick.has_value();
}

void StreetPilot::Leave() {
    stroke = Stroke::Lifted;
    strokeSeconds = 0;
}

std::string StreetPilot::Describe() const {
    return "the street: steering " + (runner ? runner->GetSceneObject().Path() : std::string("the runner")) +
           " with the stick";
}

bool StreetPilot::IsDown() const {
    const Player& p = *runner;
    if (p.killed || p.loseBalance || p.standUpProcess != 0) return true;
    const auto* balance = p.behaviourPuppet.Get();
    return balance && balance->GetState() != engine::puppet::BehaviourPuppet::State::Puppet;
}

void StreetPilot::Lift(Thumb& thumb, const char* why) {
    thumb.Release();
    stroke = Stroke::Lifted;
    strokeSeconds = 0;
    engine::core::Log::Debug(std::string("Autoplay: lifted, ") + why);
}

void StreetPilot::DrawAgain(Thumb& thumb) {
    const std::optional<Vec2> press = stick->PressPoint();
    if (!press) return; // the stick is covered: wait until it shows again
    thumb.Press(*press);
    // Straight forward first, until the stick has taken the drag and shows its base.
    thumb.AimAt(*press - Vec2(0, std::max(LEAD_IN_PIXELS, 0.35f * stick->RangePixels())));
    stroke = Stroke::LeadIn;
    strokeSeconds = 0;
    engine::core::Log::Debug("Autoplay: pressed on the stick");
}

StreetPilot::Hold StreetPilot::WaitForTraffic(const Vec3& at, float error, bool& crossing) {
    crossing = false;
    const std::optional<float> to = traffic.ToCrossing(street, at);
    if (!to) {
        waiting = goingOver = false;
        return Hold::None;
    }
    // Clear however quickly he gets there, and however slowly over: from a wait, once turned
    // to face the street (the tuned turn rate is degrees a second at a full deflection).
    auto clear = [&] {
        const float rate = std::max(1.0f, game::tuning::RemoteSettingsValues::MAN_ROTATION * MAX_SIDEWAYS_WALK);
        const float delay = waiting ? START_DELAY + std::abs(error) / rate : 0.0f;
        return !traffic.CarComing(street, at, std::max(pace, RUN_PACE), CROSSING_PACE, delay);
    };
    // Slowed to a walk, then round in circles once close, until the wait is over.
    auto hold = [&] { return *to > CIRCLE_AT && circleSide == 0 ? Hold::SlowDown : Hold::Circle; };
    if (goingOver || (*to < 0 && !(waiting && *to > -DRIFTED_IN))) {
        // On the lanes (or committed to them): out the far side is the quickest way off.
        waiting = false;
        goingOver = crossing = true;
        return Hold::None;
    }
    if (waiting) {
        if (!clear()) return hold();
        engine::core::Log::Debug("Autoplay: the way over is clear");
        waiting = false;
        goingOver = crossing = true;
        return Hold::None;
    }
    // Running up to it: where letting go slows him to a walk short of it, he either holds off
    // or goes over without letting go.
    if (*to - STOP_SHORT - pace * COAST > 0) return Hold::None;
    if (clear()) {
        goingOver = crossing = true;
        return Hold::None;
    }
    waiting = true;
    return hold();
}

void StreetPilot::Play(Thumb& thumb, engine::ui::UiSystem&, double seconds) {
    const Player& p = *runner;
    strokeSeconds += seconds;
    if (IsDown()) {
        if (stroke != Stroke::Lifted) Lift(thumb, "he is down");
        return;
    }
    const engine::core::Transform* model = p.playerModel.Get();
    if (!model) return;

    // The strength bar: before his first run there is no time to measure it against.
    const float time = p.swerveRunTime;
    if (time > 0 && p.swerveRunTimer > LET_GO_AT * time) draining = true;
    if (!(time > 0) || p.swerveRunTimer <= DRAW_AGAIN_AT * time) draining = false;

    const Vec3 at = model->Position();
    const float along = street.Along(at);
    engine::core::Runtime& runtime = p.GetRuntime();
    if (const double dt = runtime.GetTime().deltaTime; dt > 0) {
        const float now = float((along - lastAlong) / dt);
        pace += (now - pace) * float(std::min(1.0, dt / PACE_SMOOTHING));
    }
    lastAlong = along;

    way.Look(street, at, p.GetTransform(), SCAN_AHEAD, pace, runtime.GetTime().time);
    lane = way.ClearLane(street, along, street.Across(at), lane, SCAN_AHEAD, CLEARANCE);
    traffic.Look(runtime, street);

    const float error = HeadingError(at, model->Forward(), AimPoint(street, at, lane));
    bool crossing = false;
    const Hold hold = WaitForTraffic(at, error, crossing);
    const float off = std::abs(error);
    turning = off > TURN_WALKING_AT || (turning && off > TURNED_AT);
    steering = off > STEER_AT || (steering && off > STEERED_AT);
    const bool offLane = std::abs(lane - street.Across(at)) > OFF_LANE;
    const bool wanted =
        hold == Hold::Circle || (hold == Hold::None && (crossing || !draining || steering || offLane));
    const bool walk = turning || (!crossing && draining);
    // Round and round on a short drag, hard over, staying where he is: turning towards the
    // middle as he starts, and the same way round until the wait is over.
    if (hold != Hold::Circle) circleSide = 0;
    else if (circleSide == 0) circleSide = street.Across(at) > 0 ? -1.0f : 1.0f;
    const Vec2 circle{circleSide * CIRCLE_SIDEWAYS,
                      std::sqrt(WALK_DEFLECTION * WALK_DEFLECTION - CIRCLE_SIDEWAYS * CIRCLE_SIDEWAYS)};

    switch (stroke) {
    case Stroke::Lifted:
        if (thumb.IsDown()) thumb.Release();
        if (wanted && strokeSeconds >= LIFTED_PAUSE) DrawAgain(thumb);
        return;
    case Stroke::LeadIn:
        if (!thumb.IsDown() || !stick->Held()) return Lift(thumb, "the press did not reach the stick");
        if (!thumb.Arrived()) return;
        stroke = Stroke::Drawn;
        [[fallthrough]];
    case Stroke::Drawn:
        if (!thumb.IsDown() || !stick->Held()) return Lift(thumb, "the stick let go of the press");
        if (!wanted) return Lift(thumb, hold == Hold::SlowDown ? "a car is coming" : "the run clock is high");
        thumb.AimAt(stick->FingerFor(hold == Hold::Circle ? circle : StickFor(error, walk)));
        return;
    }
}

} // namespace lurch::app::autoplay
