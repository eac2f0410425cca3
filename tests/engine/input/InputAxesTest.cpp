/*
 * Checks what the mouse axes report for mouse motion, the wheel, single fingers, two-finger drags
 * and pinches. A test feeds events into the fixture, runs a frame through FrameAxes and compares
 * what Update read; whatever is fed between two such calls belongs to the later frame. Motion
 * lasts one frame, while finger positions, finger roles and pinch distance short of a notch carry
 * over. Screen y grows downwards but "Mouse Y" is positive upwards, so the vertical signs flip.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "tests/engine/input/InputTestSupport.h"

using namespace lurch::engine;
using namespace lurch::engine::input;
using input::testing::InputFixture;

namespace {

struct Axes {
    float x, y, scroll;
};

Axes ReadAxes() { return {Input::GetAxis("Mouse X"), Input::GetAxis("Mouse Y"), Input::GetAxis("Mouse ScrollWheel")}; }

// Reads the axes inside the frame, in Update, as the camera does.
Axes FrameAxes(InputFixture& f) {
    Axes seen{};
    // The callback refers to this call's local `seen` and stays installed, so any later frame has
    // to come through here or set its own onUpdate first.
    f.probe.onUpdate = [&] { seen = ReadAxes(); };
    f.Frame();
    return seen;
}

} // namespace

TEST(InputAxes, MouseMotionOfOneFrameAddsUpAndIsGoneTheNextFrame) {
    InputFixture f;
    f.input.FeedMouseMotion({110, 80}, {10, -20});
    f.input.FeedMouseMotion({115, 80}, {5, 0});
    f.input.FeedMouseWheel(1);
    f.input.FeedMouseWheel(0.5f);
    Axes a = FrameAxes(f);
    // The deltas add up, 10 + 5 across and -20 + 0 down, whereas the pointer position is simply
    // the last one fed.
    EXPECT_FLOAT_EQ(a.x, 15 * AXIS_UNITS_PER_PIXEL);
    EXPECT_FLOAT_EQ(a.y, 20 * AXIS_UNITS_PER_PIXEL) << "moving up the screen is positive";
    EXPECT_FLOAT_EQ(a.scroll, 1.5f);
    EXPECT_EQ(f.input.PointerPosition(), core::Vec2(115, 80));
    Axes b = FrameAxes(f);
    EXPECT_EQ(b.x, 0);
    EXPECT_EQ(b.y, 0);
    EXPECT_EQ(b.scroll, 0);
}

TEST(InputAxes, OneFingerIsThePointerAndNeverTurnsTheCamera) {
    InputFixture f;
    f.input.FeedTouch(1, TouchPhase::Began, {100, 500});
    // Uses up the Began in a frame of its own, so the next frame holds nothing but the move.
    FrameAxes(f);
    f.input.FeedTouch(1, TouchPhase::Moved, {160, 440});
    Axes a = FrameAxes(f);
    EXPECT_EQ(a.x, 0);
    EXPECT_EQ(a.y, 0);
    EXPECT_EQ(a.scroll, 0);
    EXPECT_TRUE(f.input.GetPointerButton(0));
    EXPECT_EQ(f.input.PointerPosition(), core::Vec2(160, 440));
}

TEST(InputAxes, SecondFingerDragTurnsTheCameraWhileTheStickFingerMoves) {
    InputFixture f;
    f.input.FeedTouch(1, TouchPhase::Began, {100, 500}); // the stick thumb
    f.input.FeedTouch(2, TouchPhase::Began, {800, 300});
    FrameAxes(f);
    f.input.FeedTouch(2, TouchPhase::Moved, {830, 290});
    Axes still = FrameAxes(f);
    // Finger 2 went from (800, 300) to (830, 290): 30 to the right and 10 up.
    EXPECT_FLOAT_EQ(still.x, 30 * AXIS_UNITS_PER_PIXEL);
    EXPECT_FLOAT_EQ(still.y, 10 * AXIS_UNITS_PER_PIXEL);
    EXPECT_EQ(still.scroll, 0) << "their distance changed, but only one finger moved";

    // Steering the stick at the same time: the camera follows the second finger only.
    f.input.FeedTouch(1, TouchPhase::Moved, {90, 520});
    // Straight down by 40, so x has to stay near zero even though finger 1 went 10 to the left in
    // the same frame.
    f.input.FeedTouch(2, TouchPhase::Moved, {830, 330});
    Axes both = FrameAxes(f);
    EXPECT_NEAR(both.x, 0, 1e-4);
    EXPECT_EQ(f.input.PointerPosition(), core::Vec2(90, 520)) << "the pointer stays with the first finger";
    EXPECT_LT(both.y, 0) << "dragging down";
}

TEST(InputAxes, WhenTheStickFingerLiftsTheOtherKeepsTheCameraAndNeverBecomesThePointer) {
    InputFixture f;
    f.input.FeedTouch(1, TouchPhase::Began, {100, 500});
    f.input.FeedTouch(2, TouchPhase::Began, {800, 300});
    FrameAxes(f);
    f.input.FeedTouch(1, TouchPhase::Ended, {100, 500});
    FrameAxes(f);
    // The edge can still be read after Frame returns, until the next frame runs.
    EXPECT_TRUE(f.input.GetPointerButtonUp(0));
    f.input.FeedTouch(2, TouchPhase::Moved, {850, 300});
    Axes a = FrameAxes(f);
    EXPECT_FLOAT_EQ(a.x, 50 * AXIS_UNITS_PER_PIXEL);
    EXPECT_FALSE(f.input.GetPointerButton(0));
    EXPECT_EQ(f.input.PointerPosition(), core::Vec2(100, 500)) << "no jump to the camera finger";
    // A new touch while the camera finger is down is not the pointer either: no phantom press.
    f.input.FeedTouch(3, TouchPhase::Began, {120, 480});
    FrameAxes(f);
    EXPECT_FALSE(f.input.GetPointerButtonDown(0));
    // Fingers 2 and 3; the lifted finger 1 is no longer counted.
    EXPECT_EQ(f.input.TouchCount(), 2);
}

TEST(InputAxes, PinchGivesWholeWheelNotchesAndNoCameraTurn) {
    InputFixture f;
    f.input.FeedTouch(1, TouchPhase::Began, {400, 400});
    f.input.FeedTouch(2, TouchPhase::Began, {600, 400});
    FrameAxes(f);
    // Spreading by 30 px each per frame: 60 px of distance a frame, a notch per 40 px.
    std::vector<float> scrolls;
    for (int i = 1; i <= 3; ++i) {
        f.input.FeedTouch(1, TouchPhase::Moved, {400.0f - 30 * i, 400});
        f.input.FeedTouch(2, TouchPhase::Moved, {600.0f + 30 * i, 400});
        Axes a = FrameAxes(f);
        scrolls.push_back(a.scroll);
        // The two fingers move by equal and opposite amounts, which must not leak into a turn.
        EXPECT_NEAR(a.x, 0, 1e-4) << "frame " << i;
        EXPECT_NEAR(a.y, 0, 1e-4) << "frame " << i;
    }
    EXPECT_EQ(scrolls, (std::vector<float>{1, 2, 1})) << "60, then 20 left over + 60, then 0 + 60";
    // Closing again zooms out.
    f.input.FeedTouch(1, TouchPhase::Moved, {350, 400});
    // The distance falls from 380 to 300. With the 20 px left over from spreading, -80 becomes
    // -60, which is one notch and not two.
    f.input.FeedTouch(2, TouchPhase::Moved, {650, 400});
    EXPECT_EQ(FrameAxes(f).scroll, -1);
}

TEST(InputAxes, PinchMadeWhileTurningKeepsTheTurn) {
    InputFixture f;
    f.input.FeedTouch(1, TouchPhase::Began, {400, 400});
    f.input.FeedTouch(2, TouchPhase::Began, {600, 400});
    FrameAxes(f);
    // Both spread by 25 px; the second finger also slides 50 px down.
    f.input.FeedTouch(1, TouchPhase::Moved, {375, 400});
    f.input.FeedTouch(2, TouchPhase::Moved, {625, 450});
    Axes a = FrameAxes(f);
    // The distance grows from 200 to about 255, enough for one notch. The spreading cancels out of
    // x, and the slide down still counts in full.
    EXPECT_EQ(a.scroll, 1);
    EXPECT_NEAR(a.x, 0, 1e-4);
    EXPECT_FLOAT_EQ(a.y, -50 * AXIS_UNITS_PER_PIXEL);
}

TEST(InputAxes, UnknownAxisReadsZeroAndIsReportedOncePerRuntime) {
    core::LogCapture log;
    auto countWarnings = [&] {
        int n = 0;
        // Counts only warnings that quote this axis name, so other warnings do not disturb the
        // totals.
        for (const auto& m : log.Messages(core::LogLevel::Warning)) n += m.find("\"Horizontal\"") != std::string::npos;
        return n;
    };
    {
        InputFixture f;
        f.input.FeedMouseMotion({10, 10}, {10, 10});
        f.Frame();
        for (int i = 0; i < 3; ++i) EXPECT_EQ(Input::GetAxis("Horizontal"), 0);
        EXPECT_EQ(countWarnings(), 1);
    }
    InputFixture again;
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0);
    // The capture outlives both fixtures and still holds the first warning, so the total is 2 once
    // the second runtime has reported its own.
    EXPECT_EQ(countWarnings(), 2);
}
