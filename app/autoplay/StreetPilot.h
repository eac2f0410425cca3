#pragma once
// The race street, played as a careful player plays it. The thumb presses low on the stick
// and draws a long drag forward, so the runner runs; when the run swerve clock (the strength
// bar) has just made him veer and the picture sways, it steers against the veer and lets go,
// lets him walk until the clock has drained, and draws again. While it holds the drag it steers: the sideways deflection turns
// him towards a point a few metres ahead on the middle of the street, or on a clear lane past
// a barrier or cone in the way. Far off his heading (after a fall, say) it turns him with a
// short drag, walking, rather than run a wide circle; and a walk that drifts off is steered
// the same way. While he is down (killed, off balance, getting up) it keeps off the stick; once
// the race is over for him (knocked out, or across the finish) it is not the street's to play.
#include <optional>
#include <string>

#include "app/autoplay/Situation.h"
#include "app/autoplay/StickView.h"
#include "app/autoplay/StreetLine.h"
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
    static constexpr float LOOK_AHEAD = 6;          // metres along the street to the point steered at
    static constexpr float SCAN_AHEAD = 14;         // metres of street looked over for obstacles
    static constexpr float CLEARANCE = 0.7f;        // metres kept from obstacles and kerbs
    static constexpr float DEGREES_FOR_FULL = 40;   // heading error asking for a full sideways deflection
    static constexpr float MAX_SIDEWAYS_RUN = 0.6f; // keeps a run drag long enough to run
    static constexpr float MAX_SIDEWAYS_WALK = 0.5f;
    static constexpr float TURN_WALKING_AT = 50;    // degrees off: turn walking ...
    static constexpr float TURNED_AT = 20;          // ... until this close
    static constexpr float STEER_AT = 15;           // degrees off while walking: steer him ...
    static constexpr float STEERED_AT = 6;          // ... until this close
    static constexpr double LIFTED_PAUSE = 0.25;    // seconds off the glass before the thumb comes back
    static constexpr float LEAD_IN_PIXELS = 24;     // first slide after the press: past any drag threshold

    bool Recognise(engine::core::Runtime& runtime, engine::ui::UiSystem& ui) override;
    void Play(Thumb& thumb, engine::ui::UiSystem& ui, double seconds) override;
    void Leave() override;
    std::string Describe() const override;

    // Degrees a runner at `position` facing `forward` must turn to face `target`, in
    // (-180, 180], positive to the right; height plays no part.
    static float HeadingError(const engine::core::Vec3& position, const engine::core::Vec3& forward,
                              const engine::core::Vec3& target);
    // The stick deflection (x right, y forward) that turns by `headingError` at a run or a walk.
    static engine::core::Vec2 StickFor(float headingError, bool walk);

private:
    enum class Stroke { Lifted, LeadIn, Drawn };

    bool IsDown() const;
    void Lift(Thumb& thumb, const char* why);
    void DrawAgain(Thumb& thumb);

    engine::core::Ref<game::character::Player> runner;
    std::optional<StickView> stick; // this frame's, from Recognise
    StreetLine street;
    Stroke stroke = Stroke::Lifted;
    double strokeSeconds = LIFTED_PAUSE;
    float lane = 0;        // metres right of the middle, chosen past what lies ahead
    WayAhead::Hazards hazards;
    bool draining = false; // the run clock was high and has not yet drained
    bool turning = false;  // far off his heading: turning walking
    bool steering = false; // off his heading enough to steer while walking
};

} // namespace lurch::app::autoplay
