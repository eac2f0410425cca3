// The strength bar follows the runner's run-swerve clock: the ratio fills the bar (full past
// the limit), the face pulses only while the clock is past its limit, and the smoothed copy
// creeps after the ratio.
#include <gtest/gtest.h>

#include <cmath>

#include "game/character/Player.h"
#include "game/ui/DrunkStrengthPanel.h"
#include "game/ui/RectTransformLerp.h"
#include "game/ui/UIPulsation.h"
#include "tests/game/ui/ScreenFixture.h"

namespace lurch::game::ui::test {
namespace {

// Gives the panel a runner whose clocks are plain numbers, with a run limit of 4 and a walk limit
// of 2. The members below are built in declaration order before the constructor body runs, so an
// object must be declared before the component added to it.
class DrunkStrengthPanelTest : public ScreenFixture {
protected:
    DrunkStrengthPanelTest() {
        runner.SetEnabled(false); // the clocks are set by the test, not by the body's frame step
        runner.swerveRunTime = 4;
        runner.swerveWalkTime = 2;
        runtime.BeginBatch();
        bar.type = engine::ui::ImageType::Filled;
        face.rectTransform = &Rect(faceObject);
        face.ignoreOriginalPos = true;
        panel.player = &runner;
        panel.fill = &bar;
        panel.greenFacePulsation = &face;
        runtime.EndBatch();
    }
    // One eighth of a second is exact in binary, so the expected values carry no rounding from the
    // time step.
    void Frame() { runtime.Frame(0.125); }

    character::Player& runner = runtime.CreateObject("Runner").AddComponent<character::Player>();
    SceneObject& barObject = Element("Bar");
    engine::ui::Image& bar = barObject.AddComponent<engine::ui::Image>();
    SceneObject& faceObject = Element("Face");
    UIPulsation& face = faceObject.AddComponent<UIPulsation>();
    DrunkStrengthPanel& panel = Element("Strength").AddComponent<DrunkStrengthPanel>();
};

TEST_F(DrunkStrengthPanelTest, TheBarShowsTheRunClockAsAShareOfItsLimit) {
    runner.swerveRunTimer = 1;
    runner.swerveWalkTimer = 0.5f;
    Frame();
    EXPECT_FLOAT_EQ(panel.fillValue, 0.25f);
    EXPECT_FLOAT_EQ(bar.FillAmount(), 0.25f);
    // Each clock is divided by its own limit: 1 of 4 for running and 0.5 of 2 for walking both
    // come to 0.25.
    EXPECT_FLOAT_EQ(panel.runSwerve, 0.25f);
    EXPECT_FLOAT_EQ(panel.walkSwerve, 0.25f);
    EXPECT_FALSE(panel.doPulsation);
    EXPECT_FLOAT_EQ(face.amplitudeScale, 0) << "no pulse below the limit";

    runner.swerveRunTimer = 3;
    Frame();
    EXPECT_FLOAT_EQ(bar.FillAmount(), 0.75f) << "it follows the clock frame by frame";
}

TEST_F(DrunkStrengthPanelTest, PastTheLimitTheBarIsFullAndTheFacePulsesUntilTheClockDropsBack) {
    runner.swerveRunTimer = 5;
    Frame();
    // The ratio is kept unclamped, 5 / 4 = 1.25, and only the drawn amount stops at 1. A clamped
    // ratio would hide how far the clock has gone past its limit.
    EXPECT_FLOAT_EQ(panel.fillValue, 1.25f) << "the plain ratio";
    EXPECT_FLOAT_EQ(bar.FillAmount(), 1) << "drawn full";
    EXPECT_TRUE(panel.doPulsation);
    // The test has not set pulsationAmplitude yet, so this is the panel's default strength.
    EXPECT_FLOAT_EQ(face.amplitudeScale, 0.1f);

    runner.swerveRunTimer = 4; // at the limit is not past it
    Frame();
    EXPECT_FALSE(panel.doPulsation);
    EXPECT_FLOAT_EQ(face.amplitudeScale, 0) << "the pulse stops at once";

    // The new amplitude must reach the face on the next pulsing frame: 4.5 is past the limit of 4,
    // so the scale becomes 0.3.
    panel.pulsationAmplitude = 0.3f;
    runner.swerveRunTimer = 4.5f;
    Frame();
    EXPECT_FLOAT_EQ(face.amplitudeScale, 0.3f);
}

TEST_F(DrunkStrengthPanelTest, TheSmoothedShareCreepsTowardsTheRatioAndStaysWithinTheBar) {
    runner.swerveRunTimer = 8; // twice the limit
    panel.lerpSpeed = 2;
    Frame();
    // The step is speed times frame time, 2 * 0.125 = 0.25, and it is taken towards the unclamped
    // ratio: 0 + (2 - 0) * 0.25 = 0.5.
    EXPECT_FLOAT_EQ(panel.fillValueLerped, 0.5f) << "a quarter of the way to 2 at 2/s over 1/8 s";
    for (int i = 0; i < 20; ++i) Frame();
    // The next step gives 0.5 + 1.5 * 0.25 = 0.875 and the one after would pass 1, so the cap
    // holds for the rest of the twenty frames. Without it the value would creep on towards 2.
    EXPECT_FLOAT_EQ(panel.fillValueLerped, 1) << "held at a full bar";
}

TEST_F(DrunkStrengthPanelTest, AClockWithoutALimitShowsAnEmptyBarAndNoRunnerLeavesItAlone) {
    runner.swerveRunTime = 0;
    runner.swerveRunTimer = 0;
    Frame();
    EXPECT_FLOAT_EQ(bar.FillAmount(), 0);
    // Zero divided by zero is NaN. Each smoothed value builds on the last, so a single NaN would
    // stay in it for good.
    EXPECT_FALSE(std::isnan(panel.fillValueLerped));

    // A value the panel would not produce itself: the clock set below would give 1 / 4 = 0.25, so
    // 0.6 survives only if the bar is not written at all.
    bar.SetFillAmount(0.6f);
    panel.player = nullptr;
    runner.swerveRunTime = 4;
    runner.swerveRunTimer = 1;
    Frame();
    EXPECT_FLOAT_EQ(bar.FillAmount(), 0.6f);
}

TEST_F(DrunkStrengthPanelTest, ShowAndHideMoveItsPanel) {
    runtime.BeginBatch();
    SceneObject& shown = Element("Shown");
    SceneObject& hidden = Element("Hidden");
    RectTransformLerp& motion = panel.GetSceneObject().AddComponent<RectTransformLerp>();
    motion.rectTransform = &Rect(panel.GetSceneObject());
    motion.showPos = &Rect(shown);
    motion.hidePos = &Rect(hidden);
    // It starts hidden so that Show has a flag to change. No frame is run, so the test covers the
    // flag and not the movement.
    motion.hide = true;
    panel.rect = &motion;
    runtime.EndBatch();
    panel.Show();
    EXPECT_FALSE(motion.hide);
    panel.Hide();
    EXPECT_TRUE(motion.hide);
    panel.rect = nullptr;
    panel.Show(); // no panel: nothing to move, nothing breaks
}

} // namespace
} // namespace lurch::game::ui::test
