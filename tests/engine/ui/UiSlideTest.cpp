// Sliding panels: where they start, the overshoot on arrival, turning round mid-way, the
// arrival events, and real time in a paused game.
#include <algorithm>

#include "engine/core/Time.h"
#include "engine/ui/UiSlide.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace lurch::engine::ui::test {
namespace {

constexpr double FRAME = 1.0 / 60;

class UiSlideTest : public UiFixture {
protected:
    // The listeners only count, so the tests can tell one arrival from several and from none.
    UiSlideTest() {
        slide.hiddenPosition = {-800, 0};
        slide.shownPosition = {0, 0};
        slide.duration = 0.5f;
        slide.onShown.AddListener([this] { ++shown; });
        slide.onHidden.AddListener([this] { ++hidden; });
    }
    // Sampling starts before the first frame, so a panel that only moves left returns its starting
    // x.
    float X() { return RectOf(panel).anchoredPosition.x; }
    // Runs frames and returns the largest x reached on the way.
    float Run(double seconds) {
        float most = X();
        // Adding 0.5 rounds to the nearest frame, so a quotient just under a whole number does not
        // lose one: 0.25 seconds is 15 frames, 0.6 is 36.
        for (int i = 0; i < int(seconds / FRAME + 0.5); ++i) {
            runtime.Frame(FRAME);
            most = std::max(most, X());
        }
        return most;
    }

    SceneObject& canvas = MakeCanvas();
    // The start at (123, 45) is neither the hidden nor the shown position, so finding the panel at
    // one of them proves that the slide put it there.
    SceneObject& panel = MakeElement("panel", canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {123, 45}, {600, 400}});
    UiSlide& slide = panel.AddComponent<UiSlide>();
    int shown = 0, hidden = 0;
};

TEST_F(UiSlideTest, StartsHiddenThenSlidesInPastTheMarkAndSettlesOnIt) {
    runtime.Frame(FRAME);
    EXPECT_FLOAT_EQ(X(), -800) << "a new slide puts its panel at the hidden position";
    slide.Show();
    float most = Run(0.6);
    // Of the 800 units travelled, the panel has to overshoot by more than 2.5 and less than 15
    // percent.
    EXPECT_GT(most, 20) << "ease-out-back swings past the shown position";
    EXPECT_LT(most, 120);
    EXPECT_FLOAT_EQ(X(), 0);
    EXPECT_FLOAT_EQ(RectOf(panel).anchoredPosition.y, 0);
    EXPECT_EQ(shown, 1);
    Run(0.5);
    EXPECT_EQ(shown, 1) << "arrival is announced once";

    // Without overshoot the way out stays between the two positions, so the halfway check can use
    // them as limits.
    slide.overshoot = 0;
    slide.Hide();
    Run(0.25);
    EXPECT_LT(X(), 0);
    EXPECT_GT(X(), -800);
    slide.Show(); // turned round mid-way: back in from where it is, no jump
    float before = X();
    runtime.Frame(FRAME);
    EXPECT_NEAR(X(), before, 100);
    Run(0.6);
    EXPECT_FLOAT_EQ(X(), 0);
    EXPECT_EQ(hidden, 0) << "it never reached the hidden position";
    EXPECT_EQ(shown, 2);
}

TEST_F(UiSlideTest, ShowOnStartWaitsItsDelayAndMovesInAPausedGame) {
    slide.showOnStart = true;
    slide.startDelay = 0.3f;
    core::Time::SetTimeScale(0);
    // 0.25 seconds is still inside the delay of 0.3. The next run brings the total to 0.95, past
    // the 0.8 that delay and slide take together.
    Run(0.25);
    EXPECT_FLOAT_EQ(X(), -800);
    Run(0.7);
    EXPECT_FLOAT_EQ(X(), 0);
    EXPECT_TRUE(slide.IsShown());
    EXPECT_FALSE(slide.IsMoving());
    slide.Snap(false);
    EXPECT_FLOAT_EQ(X(), -800);
    EXPECT_EQ(hidden, 0) << "a snap raises no event";
    // The time scale is global; left at 0 it would pause the tests that follow.
    core::Time::SetTimeScale(1);
}

TEST(UiSlideEase, EndsAreExactAndZeroOvershootNeverPassesTheMark) {
    for (float s : {0.0f, 1.70158f, 3.0f}) {
        EXPECT_FLOAT_EQ(UiSlide::Ease(0, s), 0);
        EXPECT_FLOAT_EQ(UiSlide::Ease(1, s), 1);
        EXPECT_FLOAT_EQ(UiSlide::Ease(-1, s), 0) << "clamped";
    }
    // Adding 0.05 repeatedly may miss 1 by a rounding error, but the exact end is checked above.
    for (float t = 0; t <= 1; t += 0.05f) EXPECT_LE(UiSlide::Ease(t, 0), 1.0f);
}

} // namespace
} // namespace lurch::engine::ui::test
