/*
 * Runs the street's sound components frame by frame and counts how often their sources start. The
 * fixture supplies a race whose player list the cues look through and a runner whose model the
 * tests move. Each test wires its component inside a batch, so the fields are set before it wakes,
 * then uses Starts to advance time and watch one source. Car positions are changed by hand, which
 * makes the distances at each moment easy to work out.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "game/audio/IntervalCue.h"
#include "game/audio/RunnerNearCue.h"
#include "game/audio/TransportSound.h"
#include "game/character/Player.h"
#include "game/hazards/Transport.h"
#include "game/race/GameManager.h"

namespace lurch::game::audio {
namespace {

using engine::audio::AudioSource;
using engine::core::SceneObject;
using engine::core::Vec3;

constexpr double FRAME = 1.0 / 60;

// A street with a race and one runner standing still, and a way to count how often a source
// starts a sound.
class StreetSounds : public ::testing::Test {
protected:
    StreetSounds() {
        runtime.BeginBatch(); // the race and the runner only hold positions here
        race = &runtime.CreateObject("Race").AddComponent<race::GameManager>();
        race->SetEnabled(false);
        SceneObject& root = runtime.CreateObject("Runner");
        // The tests move this child and leave the root where it is, so a cue has to measure to the
        // model to pass. The race's list is what makes the runner known to the cues.
        runnerModel = &runtime.CreateObject("Model", &root.GetTransform()).GetTransform();
        auto& runner = root.AddComponent<character::Player>();
        runner.SetEnabled(false);
        runner.playerModel = runnerModel;
        race->allPlayers = {&runner};
        runtime.EndBatch();
    }

    AudioSource& Speaker(SceneObject& on, bool loop = false) {
        // 960 samples last longer than one frame of 16.7 ms, so a sound begun during a frame can
        // still be seen when Starts looks after it.
        auto made = engine::audio::AudioClip::FromPcm("tick", std::vector<float>(960, 0.25f), 1, 48000); // 20 ms
        EXPECT_TRUE(made) << made.error;
        AudioSource& source = on.AddComponent<AudioSource>();
        source.clip = made.clip;
        source.loop = loop;
        return source;
    }

    // Runs `seconds`, calling `each` before every frame; counts the sounds `source` started.
    template <class F> int Starts(AudioSource& source, double seconds, F each) {
        int starts = 0;
        // Only a change from silent to playing is counted: a sound already running on entry is
        // not, nor is a restart with no silence seen between two frames.
        bool was = source.IsPlaying();
        for (int i = 0; i < int(seconds / FRAME); ++i) {
            each();
            runtime.Frame(FRAME);
            const bool now = source.IsPlaying();
            starts += now && !was;
            was = now;
        }
        return starts;
    }
    int Starts(AudioSource& source, double seconds) {
        return Starts(source, seconds, [] {});
    }

    engine::core::Runtime runtime;
    race::GameManager* race = nullptr;
    engine::core::Transform* runnerModel = nullptr;
};

TEST_F(StreetSounds, ACarsEngineRunsWhileItDrivesAndItHonksOnceAtARunnerInItsWay) {
    SceneObject& car = runtime.CreateObject("Car");
    runtime.BeginBatch();
    auto& transport = car.AddComponent<hazards::Transport>();
    transport.time = 1000; // it is moved by hand here
    auto& sound = car.AddComponent<TransportSound>();
    sound.transport = &transport;
    sound.engineSound = &Speaker(runtime.CreateObject("Engine", &car.GetTransform()), true);
    sound.hornSound = &Speaker(runtime.CreateObject("Horn", &car.GetTransform()));
    runtime.EndBatch();
    AudioSource& engine = *sound.engineSound;
    AudioSource& horn = *sound.hornSound;

    runnerModel->SetPosition({0, 0, 0});
    car.GetTransform().SetPosition({0, 0, -40});
    EXPECT_EQ(Starts(engine, 0.5), 0) << "parked: quiet";

    // Driving towards the runner at 10 m/s: the engine runs, the horn sounds once he is within
    // 12 m ahead, and not again within the cooldown.
    transport.play = true;
    // Each frame adds a sixtieth of 10 m. From z = -40 the first 2.5 s end at -15, the next 1.5 s
    // reach the runner at 0, passing the 12 m mark after 0.3 s, and the last 4 s end at 40.
    auto drive = [&] { car.GetTransform().SetPosition(car.GetTransform().Position() + Vec3(0, 0, 10 * FRAME)); };
    EXPECT_EQ(Starts(horn, 2.5, drive), 0) << "still 15 m away";
    EXPECT_TRUE(engine.IsPlaying());
    EXPECT_EQ(Starts(horn, 1.5, drive), 1);
    // Past him, driving away: he is behind the car now.
    EXPECT_EQ(Starts(horn, 4, drive), 0);

    transport.play = false;
    runtime.Frame(FRAME);
    EXPECT_FALSE(engine.IsPlaying()) << "parked again";
}

TEST_F(StreetSounds, ABellRingsForARunnerCloseByAndRestsBetweenRings) {
    SceneObject& bell = runtime.CreateObject("Bell");
    runtime.BeginBatch();
    auto& cue = bell.AddComponent<RunnerNearCue>();
    cue.audioSource = &Speaker(bell);
    cue.distance = 8;
    cue.cooldown = 2;
    runtime.EndBatch();
    runnerModel->SetPosition({0, 0, 20});
    EXPECT_EQ(Starts(*cue.audioSource, 1), 0);
    runnerModel->SetPosition({0, 0, 5});
    // With a cooldown of 2 s the rings come at about 0 s and 2 s; a third would be due at 4 s,
    // after the 3.1 s are over.
    EXPECT_EQ(Starts(*cue.audioSource, 3.1), 2) << "at once, then after the cooldown";

    // The last ring's cooldown runs out about 0.9 s into these 3 s, so the silence after that
    // comes from the empty list and not from the cooldown.
    race->allPlayers.clear();
    EXPECT_EQ(Starts(*cue.audioSource, 3), 0) << "no runners: nobody to ring for";
}

TEST_F(StreetSounds, AnIntervalCueSoundsAtRandomWaitsWithinItsRange) {
    SceneObject& hen = runtime.CreateObject("Hen");
    runtime.BeginBatch();
    auto& cue = hen.AddComponent<IntervalCue>();
    cue.audioSource = &Speaker(hen);
    cue.minInterval = 2;
    cue.maxInterval = 4;
    runtime.EndBatch();
    EXPECT_EQ(Starts(*cue.audioSource, 1.9), 0) << "the first waits too";
    // 1.9 s of the first wait have passed. With waits of 4 s the first sound comes 2.1 s in and
    // nine more fit before 40 s, which gives 10. With waits of 2 s it comes after 0.1 s and 19
    // more follow, which gives 20, so the upper limit leaves one to spare.
    const int starts = Starts(*cue.audioSource, 40);
    EXPECT_GE(starts, 10);
    EXPECT_LE(starts, 21);

    SceneObject& whistle = runtime.CreateObject("Whistle");
    runtime.BeginBatch();
    auto& eager = whistle.AddComponent<IntervalCue>();
    eager.audioSource = &Speaker(whistle);
    eager.playOnStart = true;
    eager.minInterval = eager.maxInterval = 0; // a wait of zero still waits a moment
    runtime.EndBatch();
    // Eight to ten starts in a second put the sounds about a tenth of a second apart, though both
    // limits are zero. Without such a floor the cue could start again as soon as it fell silent.
    const int eagerStarts = Starts(*eager.audioSource, 1);
    EXPECT_GE(eagerStarts, 8);
    EXPECT_LE(eagerStarts, 10);
}

} // namespace
} // namespace lurch::game::audio
