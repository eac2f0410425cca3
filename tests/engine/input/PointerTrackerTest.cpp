/*
 * Feeds scripted touches and mouse events to a PointerTracker and checks which contact it claims
 * and what it reports in each frame. The tracker runs inside a component's Update, so a test feeds
 * events, runs a Frame and then reads the touch left in seen. A contact is claimed only when it
 * goes down on the stick's area, and the tracker then stays with it until it ends.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/input/PointerTracker.h"
#include "tests/engine/input/InputTestSupport.h"

using namespace lurch::engine;
using namespace lurch::engine::input;
using input::testing::InputFixture;

namespace {

// The stick's area: the left half of a 1000 px wide screen.
bool OnStick(core::Vec2 p) { return p.x < 500; }

struct TrackerFixture : InputFixture {
    PointerTracker tracker;
    std::optional<Touch> seen;
    TrackerFixture() {
        // The lambda captures this, so the fixture must not be copied or moved. Each update
        // overwrites seen, which is empty when the tracker has nothing to report.
        probe.onUpdate = [this] { seen = tracker.Update(input, OnStick); };
    }
};

} // namespace

TEST(PointerTracker, FollowsTheFingerThatStartedOnTheElementWhateverOthersDo) {
    TrackerFixture f;
    f.input.FeedTouch(1, TouchPhase::Began, {800, 300}); // starts elsewhere
    f.Frame();
    EXPECT_FALSE(f.seen);
    f.input.FeedTouch(1, TouchPhase::Moved, {300, 300}); // moving onto the stick claims nothing
    f.input.FeedTouch(2, TouchPhase::Began, {200, 600});
    f.Frame();
    ASSERT_TRUE(f.seen);
    EXPECT_EQ(f.seen->fingerId, 2);
    EXPECT_EQ(f.seen->phase, TouchPhase::Began);

    f.input.FeedTouch(2, TouchPhase::Moved, {700, 650}); // leaving the element keeps it
    f.input.FeedTouch(3, TouchPhase::Began, {100, 100}); // another finger on the element is ignored
    f.Frame();
    ASSERT_TRUE(f.seen);
    EXPECT_EQ(f.seen->fingerId, 2);
    EXPECT_EQ(f.seen->position, core::Vec2(700, 650));

    f.input.FeedTouch(2, TouchPhase::Ended, {700, 650});
    f.Frame();
    ASSERT_TRUE(f.seen);
    EXPECT_EQ(f.seen->phase, TouchPhase::Ended);
    // Tracking is already over in the frame that reports Ended, so the end is delivered once.
    EXPECT_FALSE(f.tracker.IsTracking());
    f.Frame();
    EXPECT_FALSE(f.seen) << "finger 3 began long ago; only a new touch-down is claimed";
}

TEST(PointerTracker, TheMouseIsAContactToo) {
    TrackerFixture f;
    f.input.FeedMouseButton(0, true, {100, 100});
    f.Frame();
    ASSERT_TRUE(f.seen);
    EXPECT_EQ(f.seen->fingerId, MOUSE_FINGER_ID);
    EXPECT_EQ(f.seen->phase, TouchPhase::Began);
    f.input.FeedMouseMotion({140, 90}, {40, -10});
    f.Frame();
    ASSERT_TRUE(f.seen);
    EXPECT_EQ(f.seen->phase, TouchPhase::Moved);
    EXPECT_EQ(f.seen->deltaPosition, core::Vec2(40, -10));
    f.input.FeedMouseButton(0, false, {140, 90});
    f.Frame();
    ASSERT_TRUE(f.seen);
    EXPECT_EQ(f.seen->phase, TouchPhase::Ended);
    // The start stays where the button went down, although the pointer has since moved to (140,
    // 90).
    EXPECT_EQ(f.seen->startPosition, core::Vec2(100, 100));
}

TEST(PointerTracker, AQuickTapIsSeenBeganThenEnded) {
    TrackerFixture f;
    f.input.FeedTouch(9, TouchPhase::Began, {50, 50});
    // Both events come before one Frame, yet they must be reported in two, so that a reader
    // looking once per frame misses neither phase.
    f.input.FeedTouch(9, TouchPhase::Ended, {50, 50});
    f.Frame();
    ASSERT_TRUE(f.seen);
    EXPECT_EQ(f.seen->phase, TouchPhase::Began);
    f.Frame();
    ASSERT_TRUE(f.seen);
    EXPECT_EQ(f.seen->phase, TouchPhase::Ended);
}
