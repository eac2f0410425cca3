// SmoothDamp: a critically damped approach that settles in about its smooth time and never
// passes the target.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Math.h"

using lurch::engine::core::SmoothDamp;

namespace {

TEST(SmoothDampTest, SettlesOnTheTargetWithoutPassingItFromEitherSide) {
    struct Case {
        float from, to, smoothTime;
    };
    // The cases approach from above, from below, and start on the target, where the value must not
    // move.
    for (Case c : {Case{10, 5.5f, 0.1f}, Case{-3, 4, 0.5f}, Case{2, 2, 0.1f}}) {
        SCOPED_TRACE(c.from);
        float value = c.from, velocity = 0;
        // 600 steps of 1/60 make 10 seconds, 20 times the longest smooth time.
        for (int i = 0; i < 600; ++i) {
            const float before = value;
            value = SmoothDamp(value, c.to, velocity, c.smoothTime, 1.0f / 60);
            EXPECT_LE(std::abs(value - c.to), std::abs(before - c.to)) << "frame " << i << " went away";
            // Both factors keep the same sign until the target is crossed. From 10 to 5.5 both are
            // negative; a value of 5 would give 0.5 * -4.5, below zero.
            EXPECT_GE((c.to - value) * (c.to - c.from), 0) << "frame " << i << " passed the target";
        }
        EXPECT_NEAR(value, c.to, 1e-4f);
        EXPECT_NEAR(velocity, 0, 1e-3f);
    }
}

TEST(SmoothDampTest, AShorterSmoothTimeGetsCloserInTheSameTimeAndNoTimeMovesNothing) {
    float slowVelocity = 0, fastVelocity = 0;
    const float slow = SmoothDamp(10, 0, slowVelocity, 0.5f, 0.1f);
    const float fast = SmoothDamp(10, 0, fastVelocity, 0.1f, 0.1f);
    EXPECT_LT(fast, slow);
    EXPECT_GT(fast, 0);
    EXPECT_LT(slow, 10);
    float velocity = 3;
    // A zero time step must leave both the value and the velocity as they were.
    EXPECT_EQ(SmoothDamp(10, 0, velocity, 0.1f, 0), 10);
    EXPECT_EQ(velocity, 3);
}

} // namespace
