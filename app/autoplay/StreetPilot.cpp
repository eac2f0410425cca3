/*
 * Steers the runner down the street by working the on-screen stick with one scripted thumb.
 * Recognise has to return true in the same frame before Play runs, since Play and its helpers
 * dereference the runner and the stick view it sets. Play boils the run clock, the clear lane and
 * the heading error down to flags with separate on and off thresholds, then a stroke state
 * (Lifted, LeadIn, Drawn) settles whether to press, wait, steer or lift.
 */
#include "app/autoplay/StreetPilot.h"

#include <algorithm>
#include <cmath>

#include "app/autoplay/Thumb.h"
#include "app/autoplay/WayAhead.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "game/character/Player.h"
#include "game/entities/joystick/Joystick.h"
#include "game/race/GameManager.h"

namespace lurch::app::autoplay {

using engine::core::Vec2;
using engine::core::Vec3;
using game::character::Player;

namespace {

// Heading of a level direction in degrees: 0 along +Z, 90 along +X (a turn to the right).
float Heading(Vec2 xz) { return glm::degrees(std::atan2(xz.x, xz.y)); }

// The joystick test is a precondition for Recognise, which dereferences it to look at the stick.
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
    // The difference of two headings can reach a full turn either way, so it is folded to the
    // shorter side: facing 170 with the target at -170 gives -340, which becomes 20, a small right
    // turn.
    float error = std::fmod(Heading(toTarget) - Heading(facing), 360.0f);
    if (error > 180) error -= 360;
    if (error <= -180) error += 360;
    return error;
}

Vec2 StreetPilot::StickFor(float headingError, bool walk) {
    const float length = walk ? WALK_DEFLECTION : RUN_DEFLECTION;
    const float most = walk ? MAX_SIDEWAYS_WALK : MAX_SIDEWAYS_RUN;
    // The drag keeps its length while it leans: at a run, 20 degrees gives x 0.5 and forward 0.75,
    // and 90 degrees is capped at x 0.6 with forward 0.67. Both caps are below their drag length,
    // so the root stays real and the runner keeps moving forward.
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
                // The street is read only when a new runner is picked, and kept for as long as he
                // qualifies.
                street = StreetLine::Find(runtime);
                break;
            }
    }
    if (!runner || RaceOver(*runner)) return false;
    stick = StickView::Look(*runner->joystick, ui);
    return stick.has_value();
}

void StreetPilot::Leave() {
    // No thumb is at hand here, so only the bookkeeping is reset; Play lifts a finger it still
    // finds down in the Lifted state.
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
    // Between the two thresholds the flag keeps its value: with a run time of 2 s it sets above
    // 2.3 and clears at 0.4 or below.
    if (time > 0 && p.swerveRunTimer > LET_GO_AT * time) draining = true;
    if (!(time > 0) || p.swerveRunTimer <= DRAW_AGAIN_AT * time) draining = false;

    const Vec3 at = model->Position();
    // The lane chosen last frame goes back in as an input to the new choice.
    lane = WayAhead::Look(p.GetRuntime(), street, hazards)
               .ClearLane(street, street.Along(at), street.Across(at), lane, SCAN_AHEAD, CLEARANCE);
    const float error = HeadingError(at, model->Forward(), street.AheadOf(at, LOOK_AHEAD, lane));
    const float off = std::abs(error);
    turning = off > TURN_WALKING_AT || (turning && off > TURNED_AT);
    steering = off > STEER_AT || (steering && off > STEERED_AT);
    // While the clock drains, the stick is touched only to correct his heading; 10 degrees off
    // starts no correction but continues one already begun.
    const bool wanted = !draining || steering;

    switch (stroke) {
    case Stroke::Lifted:
        if (thumb.IsDown()) thumb.Release();
        // If the stick is covered, DrawAgain leaves the state and the timer alone, so the press is
        // tried again next frame.
        if (wanted && strokeSeconds >= LIFTED_PAUSE) DrawAgain(thumb);
        return;
    case Stroke::LeadIn:
        if (!thumb.IsDown() || !stick->Held()) return Lift(thumb, "the press did not reach the stick");
        if (!thumb.Arrived()) return;
        stroke = Stroke::Drawn;
        [[fallthrough]];
    case Stroke::Drawn:
        if (!thumb.IsDown() || !stick->Held()) return Lift(thumb, "the stick let go of the press");
        if (!wanted) return Lift(thumb, "the run clock is high");
        thumb.AimAt(stick->FingerFor(StickFor(error, draining || turning)));
        return;
    }
}

} // namespace lurch::app::autoplay
