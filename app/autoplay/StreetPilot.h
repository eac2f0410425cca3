#pragma once
// The race street, played as a careful player plays it. The thumb presses low on the stick
// and draws a long drag forward, so the runner runs; when the run swerve clock (the strength
// bar) has just made him veer and the picture sways, it steers against the veer and lets go,
// lets him walk until the clock has drained, and draws again. While it holds the drag it
// steers: the sideways deflection turns him towards the middle of the street, or towards a
// lane clear of what he sees in his way (barriers, chickens, people, cyclists, the policeman,
// rivals), cutting over the more steeply the further off it he is. Far off his heading (after
// a fall, say) it turns him with a short drag, walking, rather than run a wide circle; and a
// walk that drifts off is steered the same way. Coming up to a crossing while a car is due
// there, it lets go, so he slows to a walk, and short of the lanes walks him round in circles
// on a short drag until the way over is clear; then he runs across without letting go. While
// he is down (killed, off balance, getting up) it keeps off the stick; once the race is over
// for him (knocked out, or across the finish) it is not the street's to play.
#include <optional>
#include <string>

#include "app/autoplay/Situation.h"
#include "app/autoplay/StickView.h"
#include "app/autoplay/StreetLine.h"
#include "app/autoplay/TrafficWatch.h"
#include "app/autoplay/WayAhead.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace lurch::game::character {
class Player;
}

namespace lurch::app::autoplay {

class StreetPilot final : public Situation {
public:
    static constexpr float RUN_DEFLECTION = 0.9f;   // a long drag: well past the run threshold
    static constexpr float WALK_DEFLECTION = 0.55f; // a short drag: well short of it
    static constexpr float LET_GO_AT = 1.15f;       // of the run swerve time: a player reacts to the veer
    static constexpr float DRAW_AGAIN_AT = 0.2f;    // of the run swerve time on the clock
    static constexpr float LANE_GAIN = 20;          // degrees off the street's line per metre off the lane ...
    static constexpr float MAX_CUT = 35;            // ... up to this many, to cut over to it
    static constexpr float SCAN_AHEAD = 14;         // metres of street looked over for obstacles
    static constexpr float CLEARANCE = 0.9f;        // metres kept from obstacles and kerbs: his swinging arms
    static constexpr float DEGREES_FOR_FULL = 25;   // heading error asking for a full sideways deflection
    static constexpr float MAX_SIDEWAYS_RUN = 0.6f; // keeps a run drag long enough to run
    static constexpr float MAX_SIDEWAYS_WALK = 0.5f;
    static constexpr float TURN_WALKING_AT = 50;    // degrees off: turn walking ...
    static constexpr float TURNED_AT = 20;          // ... until this close
    static constexpr float STEER_AT = 15;           // degrees off while walking: steer him ...
    static constexpr float STEERED_AT = 6;          // ... until this close
    static constexpr float OFF_LANE = 0.4f;         // metres off the lane chosen that are steered back walking
    static constexpr double LIFTED_PAUSE = 0.25;    // seconds off the glass before the thumb comes back
    static constexpr float LEAD_IN_PIXELS = 24;     // first slide after the press: past any drag threshold
    static constexpr float STOP_SHORT = 2.5f;       // metres short of a crossing a let-go run is a walk
    static constexpr float COAST = 0.8f;            // seconds of his pace he carries on for once let go
    static constexpr float CIRCLE_AT = 3;           // metres short of it he walks round in circles until clear
    static constexpr float CIRCLE_SIDEWAYS = 0.5f;  // of the short drag's length: hard over
    static constexpr float DRIFTED_IN = 1.5f;       // metres onto a crossing a wait may end up, still waiting
    static constexpr float RUN_PACE = 3.8f;         // m/s he may run at, at most
    static constexpr float CROSSING_PACE = 2.6f;    // m/s he crosses at, at least ...
    static constexpr float START_DELAY = 0.7f;      // ... once this long has passed after the go from a wait

    bool Recognise(engine::core::Runtime& runtime, engine::ui::UiSystem& ui) override;
    void Play(Thumb& thumb, engine::ui::UiSystem& ui, double seconds) override;
    void Leave() override;
    std::string Describe() const override;

    // Degrees a runner at `position` facing `forward` must turn to face `target`, in
    // (-180, 180], positive to the right; height plays no part.
    static float HeadingError(const engine::core::Vec3& position, const engine::core::Vec3& forward,
                              const engine::core::Vec3& target);
    // A point to steer at for a runner at `at` making for the lane `lane` metres right of the
    // middle: along the street on it, at an angle that grows with how far off it he is.
    static engine::core::Vec3 AimPoint(const StreetLine& street, const engine::core::Vec3& at, float lane);
    // The stick deflection (x right, y forward) that turns by `headingError` at a run or a walk.
    static engine::core::Vec2 StickFor(float headingError, bool walk);

private:
    enum class Stroke { Lifted, LeadIn, Drawn };
    // How he holds off for a car coming on a crossing ahead.
    enum class Hold { None, SlowDown, Circle };

    bool IsDown() const;
    void Lift(Thumb& thumb, const char* why);
    void DrawAgain(Thumb& thumb);
    // How to hold off, given his heading error; `crossing` is set while he is on a crossing or
    // going over, when the run must not be let go.
    Hold WaitForTraffic(const engine::core::Vec3& at, float error, bool& crossing);

    engine::core::Ref<game::character::Player> runner;
    std::optional<StickView> stick; // this frame's, from Recognise
    StreetLine street;
    WayAhead way;
    TrafficWatch traffic;
    Stroke stroke = Stroke::Lifted;
    double strokeSeconds = LIFTED_PAUSE;
    float lane = 0;         // metres right of the middle, chosen past what lies ahead
    bool draining = false;  // the run clock was high and has not yet drained
    bool turning = false;   // far off his heading: turning walking
    bool steering = false;  // off his heading enough to steer while walking
    bool waiting = false;   // short of a crossing for a car
    bool goingOver = false; // crossing, without letting go until over
    float circleSide = 0;   // which way round he walks while waiting: -1 left, +1 right, 0 not yet chosen
    float lastAlong = 0;    // where he was along the street the frame before
    float pace = 0;         // m/s along the street, smoothed
};

} // namespace lurch::app::autoplay
