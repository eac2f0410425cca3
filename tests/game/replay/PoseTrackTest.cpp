// The ring of recent poses: it holds exactly the last window of samples however long it runs,
// and a pose between two samples is blended from them.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/replay/PoseTrack.h"

namespace lurch::game::replay::test {
namespace {

using engine::core::Quat;
using engine::core::Vec3;

constexpr double RATE = 30;                        // samples per second
constexpr int WINDOW_SAMPLES = 4 * int(RATE) + 1;  // 4 s, both ends included

Pose At(double x, float yawDegrees = 0) {
    return {Vec3(float(x), 1, 0), glm::angleAxis(glm::radians(yawDegrees), Vec3(0, 1, 0))};
}

// Sample i is taken at i / RATE with every pose at x = i.
void Fill(PoseTrack& track, int samples) {
    for (int i = 0; i < samples; ++i) {
        std::vector<Pose> poses(size_t(track.Parts()), At(i));
        track.Push(i / RATE, poses);
    }
}

TEST(PoseTrack, KeepsExactlyTheLastFourSecondsHoweverLongItRecords) {
    struct Case {
        int samples;
        int kept;
        double oldest;
    };
    for (Case c : {Case{1, 1, 0}, Case{60, 60, 0}, Case{WINDOW_SAMPLES, WINDOW_SAMPLES, 0},
                   Case{WINDOW_SAMPLES + 1, WINDOW_SAMPLES, 1 / RATE}, Case{10 * WINDOW_SAMPLES + 7, WINDOW_SAMPLES, 0}}) {
        PoseTrack track(3, WINDOW_SAMPLES);
        Fill(track, c.samples);
        const double newest = (c.samples - 1) / RATE;
        const double oldest = c.samples > WINDOW_SAMPLES ? newest - 4 : c.oldest;
        EXPECT_EQ(track.Count(), c.kept) << c.samples;
        EXPECT_NEAR(track.NewestTime(), newest, 1e-9) << c.samples;
        EXPECT_NEAR(track.OldestTime(), oldest, 1e-9) << c.samples;
        if (c.samples > WINDOW_SAMPLES) {
            EXPECT_NEAR(track.NewestTime() - track.OldestTime(), 4.0, 1e-9);
        }
        // What has been dropped reads as the oldest kept sample, wrapped ring or not.
        std::vector<Pose> out(3);
        ASSERT_TRUE(track.Sample(-100, out));
        EXPECT_NEAR(out[2].position.x, oldest * RATE, 1e-3) << c.samples;
        ASSERT_TRUE(track.Sample(newest + 100, out));
        EXPECT_NEAR(out[0].position.x, c.samples - 1, 1e-3) << c.samples;
    }
}

TEST(PoseTrack, APoseBetweenTwoSamplesIsBlendedAlongTheShorterTurn) {
    PoseTrack track(1, 4);
    const std::vector<std::pair<double, Pose>> samples = {
        {0.0, At(0, 0)}, {1.0, At(10, 90)}, {2.0, At(10, 170)}, {3.0, At(4, -170)}, {4.0, At(0, -170)}};
    for (const auto& [time, pose] : samples) track.Push(time, std::vector<Pose>{pose});
    // The first sample went out when the fifth came in; a time out of order is not taken.
    track.Push(3.5, std::vector<Pose>{At(99)});
    struct Case {
        double time;
        float x, yaw; // expected
    };
    for (Case c : {Case{0.5, 10, 90}, Case{1.5, 10, 130}, Case{2.5, 7, 180}, Case{2.75, 5.5f, -175},
                   Case{3.25, 3, -170}, Case{4.0, 0, -170}, Case{9.0, 0, -170}}) {
        Pose out;
        ASSERT_TRUE(track.Sample(c.time, std::span<Pose>(&out, 1)));
        EXPECT_NEAR(out.position.x, c.x, 1e-4) << c.time;
        const Quat expected = glm::angleAxis(glm::radians(c.yaw), Vec3(0, 1, 0));
        EXPECT_NEAR(std::abs(glm::dot(out.rotation, expected)), 1.0f, 1e-5) << c.time << ": turned the long way";
    }
}

TEST(PoseTrack, AnEmptyOrClearedRingHasNothingToShow) {
    PoseTrack track(2, 8);
    std::vector<Pose> out(2, At(42));
    EXPECT_FALSE(track.Sample(0, out));
    Fill(track, 5);
    track.Clear();
    EXPECT_TRUE(track.Empty());
    EXPECT_FALSE(track.Sample(0, out));
    EXPECT_EQ(out[0].position.x, 42) << "untouched";
    track.Push(0.0, std::vector<Pose>(2, At(7))); // an earlier time than before the clear is fine
    EXPECT_TRUE(track.Sample(0, out));
    EXPECT_EQ(out[1].position.x, 7);
}

} // namespace
} // namespace lurch::game::replay::test
