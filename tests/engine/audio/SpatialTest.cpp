/*
 * Checks how a sound's distance and direction become loudness and stereo balance, first as plain
 * calculations and then through a running scene. The first two tests feed tables of cases to the
 * static functions of Spatial, which need no runtime. The last one places a looping source in a
 * Runtime, advances a frame, renders a block from the mixer and compares the two channels. Its
 * steps build on each other: the listener, its turn and the car's move stay in force until a later
 * step changes them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Spatial.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

using namespace lurch::engine;
using namespace lurch::engine::audio;
using core::Vec3;

TEST(Spatial, LoudnessFallsWithDistanceByTheRolloff) {
    struct Case {
        const char* name;
        AudioRolloff rolloff;
        float minDistance, maxDistance, distance, expected;
    };
    // Inverse expects the near distance divided by the distance, with the distance held between
    // near and far: 2 / 4 = 0.5, and 400 counts as 40, giving 2 / 40. Linear expects the share of
    // the range still left: (42 - 22) / (42 - 2) = 0.5. The zero near distance expects 0.01 at
    // distance 1, so it acts as a near distance of 0.01.
    const std::vector<Case> cases = {
        {"inside the near distance: full", AudioRolloff::Inverse, 2, 40, 1.5f, 1},
        {"inverse: twice as far, half as loud", AudioRolloff::Inverse, 2, 40, 4, 0.5f},
        {"inverse: held from the far distance on", AudioRolloff::Inverse, 2, 40, 400, 2.0f / 40},
        {"linear: halfway down", AudioRolloff::Linear, 2, 42, 22, 0.5f},
        {"linear: silent at the far distance", AudioRolloff::Linear, 2, 42, 42, 0},
        {"linear: silent beyond it", AudioRolloff::Linear, 2, 42, 100, 0},
        {"far distance below the near one counts as the near one", AudioRolloff::Linear, 5, 1, 6, 0},
        {"a zero near distance does not divide by zero", AudioRolloff::Inverse, 0, 10, 1, 0.01f},
        {"a distance that is not a number is taken as far", AudioRolloff::Inverse, 1, 10, NAN, 0.1f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(Spatial::Attenuation({1, c.minDistance, c.maxDistance, c.rolloff}, c.distance), c.expected, 1e-5f);
    }
}

TEST(Spatial, PanFollowsTheListenersRightHandAndTheBlend) {
    const Vec3 ears(0, 1, 0), right(1, 0, 0);
    const SpatialSettings placed{1, 1, 100, AudioRolloff::Inverse};
    struct Case {
        const char* name;
        SpatialSettings settings;
        Vec3 source;
        float gain, pan;
    };
    // The blend mixes between flat (gain 1, pan 0) and fully placed: half of 1 and 0.1 gives 0.55,
    // and a pan of 1 becomes 0.5. Inside the near distance the sideways offset is measured against
    // that distance, so 0.5 to the right with a near distance of 1 pans by 0.5. This also keeps
    // the source at the ears, which has no direction, at pan 0.
    const std::vector<Case> cases = {
        {"to the right", placed, {10, 1, 0}, 0.1f, 1},
        {"to the left", placed, {-10, 1, 0}, 0.1f, -1},
        {"ahead", placed, {0, 1, 10}, 0.1f, 0},
        {"behind", placed, {0, 1, -10}, 0.1f, 0},
        {"ahead and to the right", placed, {5, 1, 5}, 1 / std::sqrt(50.0f), std::sqrt(0.5f)},
        {"close by drifts to the middle", placed, {0.5f, 1, 0}, 1, 0.5f},
        {"at the ears", placed, ears, 1, 0},
        {"half placed", {0.5f, 1, 100, AudioRolloff::Inverse}, {10, 1, 0}, 0.55f, 0.5f},
        {"flat", {0, 1, 100, AudioRolloff::Inverse}, {10, 1, 0}, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Placement p = Spatial::Place(c.settings, c.source, ears, right);
        EXPECT_NEAR(p.gain, c.gain, 1e-5f);
        EXPECT_NEAR(p.pan, c.pan, 1e-5f);
    }
    // The side the sound leans to keeps full gain and only the other side is lowered, in
    // proportion to the pan, so the middle is 1 on both.
    const ChannelGains middle = Spatial::PanGains(0), hardRight = Spatial::PanGains(1), leftish = Spatial::PanGains(-0.5f);
    EXPECT_FLOAT_EQ(middle.left, 1);
    EXPECT_FLOAT_EQ(middle.right, 1);
    EXPECT_FLOAT_EQ(hardRight.right, 1);
    EXPECT_FLOAT_EQ(hardRight.left, 1 - Spatial::PAN_DEPTH);
    EXPECT_FLOAT_EQ(leftish.left, 1);
    EXPECT_FLOAT_EQ(leftish.right, 1 - 0.5f * Spatial::PAN_DEPTH);
}

// The whole path: a placed source in a runtime with a listener, heard on the mixer's output.
TEST(Spatial, APlacedSourceIsHeardFromTheListenerAndFollowedAsItMoves) {
    core::Runtime runtime;
    core::SceneObject& car = runtime.CreateObject("car");
    AudioSource& source = car.AddComponent<AudioSource>();
    // The clip is a constant 0.5, so a change in the output can only come from gain and pan,
    // whatever point of the loop is playing.
    ClipResult hum = AudioClip::FromPcm("hum", std::vector<float>(48000, 0.5f), 1, 48000);
    ASSERT_TRUE(hum) << hum.error;
    source.clip = hum.clip;
    source.loop = true;
    source.spatialBlend = 1;
    source.minDistance = 2;
    source.maxDistance = 40;
    car.GetTransform().SetPosition({8, 0, 0});
    AudioMixer& mixer = AudioSystem::For(runtime).Mixer();
    // The frame runs before the render so that changes made to the scene since the last call can
    // take effect in the block. The output is interleaved, 64 frames of left and right, so the
    // last two floats are one left and right pair.
    auto hear = [&] {
        runtime.Frame(1.0 / 60);
        std::vector<float> out(2 * 64);
        mixer.Render(out.data(), 64);
        mixer.Collect();
        return std::pair(out[out.size() - 2], out.back()); // the end of the block: any glide is over
    };

    source.Play();
    auto [left, right] = hear();
    EXPECT_FLOAT_EQ(left, 0.5f) << "no listener: heard flat";
    EXPECT_FLOAT_EQ(right, 0.5f);

    core::SceneObject& camera = runtime.CreateObject("camera");
    camera.AddComponent<AudioListener>();
    std::tie(left, right) = hear();
    EXPECT_NEAR(right, 0.5f * 2 / 8, 1e-4f) << "a quarter as loud at four times the near distance";
    EXPECT_NEAR(left, right * (1 - Spatial::PAN_DEPTH), 1e-4f) << "off to the right";

    camera.GetTransform().SetEulerAngles({0, 180, 0}); // turned round: the car is on his left now
    std::tie(left, right) = hear();
    EXPECT_GT(left, right);

    // Straight behind the turned camera the pan is 0, so the left channel carries the whole gain:
    // 0.5 * 2 / 40 = 0.025.
    car.GetTransform().SetPosition({0, 0, 60}); // beyond the far distance
    std::tie(left, right) = hear();
    EXPECT_NEAR(left, 0.5f * 2 / 40, 1e-4f);

    camera.SetActive(false);
    std::tie(left, right) = hear();
    EXPECT_FLOAT_EQ(left, 0.5f) << "the listener gone: flat again";
}
