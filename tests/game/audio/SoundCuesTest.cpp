/*
 * Tests the small components that turn a button press, a footstep or a bottle animation into a
 * sound. Each is built in code in its own runtime and called directly, and the result is read from
 * IsPlaying on the source or from the mixer's count of playing sounds. The click goes from the
 * link through the single SoundsManager to its source, and the bottle sound from the relay through
 * the view to its source. A missing manager, source or view has to mean silence.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/puppet/BehaviourFall.h"
#include "game/audio/BottleAnimationsEvents.h"
#include "game/audio/FootStepSoundAnimEvent.h"
#include "game/audio/SoundsManager.h"
#include "game/audio/SoundsManagerLink.h"
#include "game/character/Player.h"
#include "game/ui/FinishBottlesView.h"

namespace lurch::game::audio {
namespace {

using engine::audio::AudioSource;
using engine::core::SceneObject;

// 4800 samples at 48000 a second last a tenth of a second, long enough to be still playing when a
// test looks right after the call.
std::shared_ptr<const engine::audio::AudioClip> Tone(const char* name) {
    auto made = engine::audio::AudioClip::FromPcm(name, std::vector<float>(4800, 0.25f), 1, 48000);
    EXPECT_TRUE(made) << made.error;
    return made.clip;
}

AudioSource& Speaker(engine::core::Runtime& runtime, const char* name) {
    AudioSource& source = runtime.CreateObject(name).AddComponent<AudioSource>();
    source.clip = Tone(name);
    return source;
}

// When a manager already exists, the one made here is removed by the next frame, so the returned
// reference must not be kept past it.
SoundsManager& Manager(engine::core::Runtime& runtime, const char* name, AudioSource* click) {
    runtime.BeginBatch(); // the click is set before it wakes, as a scene sets it
    auto& manager = runtime.CreateObject(name).AddComponent<SoundsManager>();
    manager.buttonSound = click;
    runtime.EndBatch();
    return manager;
}

TEST(SoundsManager, TheLinkPlaysTheOneManagersClickAndNothingWhileThereIsNone) {
    engine::core::Runtime runtime;
    engine::core::LogCapture log;
    // Made before any manager, so the link cannot have found one when it was created; the presses
    // below have to reach managers that come later.
    SoundsManagerLink& link = runtime.CreateObject("Link").AddComponent<SoundsManagerLink>();
    engine::audio::AudioMixer& mixer = engine::audio::AudioSystem::For(runtime).Mixer();

    link.PlayButtonSound();
    EXPECT_EQ(mixer.PlayingCount(), 0);
    EXPECT_TRUE(log.Messages(engine::core::LogLevel::Warning).empty()) << "pressed before any manager: quiet";

    AudioSource& firstClick = Speaker(runtime, "First Click");
    SoundsManager& first = Manager(runtime, "First Manager", &firstClick);
    EXPECT_TRUE(first.GetSceneObject().IsPersistent()) << "it outlives scene loads";
    EXPECT_EQ(SoundsManager::Instance(), &first);
    link.PlayButtonSound();
    EXPECT_TRUE(firstClick.IsPlaying());
    // Stopped after each press, so that the next IsPlaying can only be true because of a new
    // press.
    firstClick.Stop();

    // A scene loaded again brings a second manager: the copy goes, the first one stays.
    for (int reload = 0; reload < 3; ++reload) {
        AudioSource& copyClick = Speaker(runtime, "Copy Click");
        Manager(runtime, "Copy Manager", &copyClick);
        // Checked before the frame that clears the copy away: even until then it must not take the
        // first one's place or answer a press.
        EXPECT_EQ(SoundsManager::Instance(), &first);
        link.PlayButtonSound();
        EXPECT_TRUE(firstClick.IsPlaying());
        EXPECT_FALSE(copyClick.IsPlaying());
        firstClick.Stop();
        runtime.Frame(1.0 / 60);
        EXPECT_EQ(runtime.FindObjectsOfType<SoundsManager>(true).size(), 1u) << "reload " << reload;
        EXPECT_EQ(runtime.Find("Copy Manager"), nullptr);
    }

    // Once it is gone the buttons fall silent; a manager without a click plays nothing.
    runtime.Destroy(&first.GetSceneObject());
    // Destroy is followed by a frame before the checks, so that the removal has been carried out.
    runtime.Frame(1.0 / 60);
    EXPECT_EQ(SoundsManager::Instance(), nullptr);
    link.PlayButtonSound();
    EXPECT_EQ(mixer.PlayingCount(), 0);
    // The place is free again after the first manager's end, so a new one can take it.
    SoundsManager& mute = Manager(runtime, "Mute Manager", nullptr);
    EXPECT_EQ(SoundsManager::Instance(), &mute);
    link.PlayButtonSound();
    EXPECT_EQ(mixer.PlayingCount(), 0);
    EXPECT_TRUE(log.Messages(engine::core::LogLevel::Warning).empty());
}

TEST(FootStepSoundAnimEvent, AStepIsHeardUnlessTheRunnerIsGettingUpFallingOrOffBalance) {
    struct Case {
        const char* name;
        float standUpProcess;
        bool loseBalance;
        bool falling;
        bool withRunner;
        bool heard;
    };
    // Each silent case switches on a single condition, which shows that each is enough by itself
    // to hold the step back. A standUpProcess of 0 means the runner is not getting up; 0.4 is
    // partway through.
    const std::vector<Case> cases = {
        {"walking", 0, false, false, true, true},
        {"getting up", 0.4f, false, false, true, false},
        {"balance lost", 0, true, false, true, false},
        {"falling", 0, false, true, true, false},
        {"no runner to ask", 0, false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new runtime for each case, so a step heard in one cannot be taken for a step in the
        // next.
        engine::core::Runtime runtime;
        AudioSource& steps = Speaker(runtime, "Footsteps");
        SceneObject& body = runtime.CreateObject("Runner");
        runtime.BeginBatch();
        auto& runner = body.AddComponent<character::Player>();
        runner.SetEnabled(false); // only its state is read here
        auto& fall = body.AddComponent<engine::puppet::BehaviourFall>();
        // Falling is told by whether this behaviour is enabled; there is no separate flag to set.
        fall.SetEnabled(c.falling);
        runtime.EndBatch();
        runner.behaviourFall = &fall;
        runner.standUpProcess = c.standUpProcess;
        runner.loseBalance = c.loseBalance;

        auto& step = runtime.CreateObject("Model").AddComponent<FootStepSoundAnimEvent>();
        step.audioSource = &steps;
        // Left empty in the last case, where the step is heard because nobody can object to it.
        if (c.withRunner) step.player = &runner;
        step.PlayFootstep();
        EXPECT_EQ(steps.IsPlaying(), c.heard);
    }
    engine::core::Runtime runtime;
    runtime.CreateObject("Model").AddComponent<FootStepSoundAnimEvent>().PlayFootstep(); // no source: nothing
}

TEST(BottleAnimationsEvents, TheBottleAnimationsReachTheBottlesView) {
    engine::core::Runtime runtime;
    // Made without a clip, so the view has to supply one. Its two clips differ, and the comparison
    // below shows that the ring was picked and not the thud.
    AudioSource& source = runtime.CreateObject("Finish Bottles Sound").AddComponent<AudioSource>();
    runtime.BeginBatch();
    auto& view = runtime.CreateObject("Finish Bottles").AddComponent<ui::FinishBottlesView>();
    view.audioSource = &source;
    view.bottleClip = Tone("ring");
    view.noBottlesClip = Tone("thud");
    runtime.EndBatch();
    auto& relay = runtime.CreateObject("Bottles").AddComponent<BottleAnimationsEvents>();
    relay.finishBottlesView = &view;

    relay.PlayBottleSound();
    // Called while the ring is sounding, so the next check also shows that it does not cut the
    // sound off.
    relay.AnimationFinished(); // does nothing, and says nothing
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_TRUE(source.clip == view.bottleClip);

    // Silence first, or the ring from before would hide whether the call without a view started
    // anything.
    source.Stop();
    relay.finishBottlesView = nullptr;
    relay.PlayBottleSound();
    EXPECT_FALSE(source.IsPlaying()) << "no view: nothing";
}

} // namespace
} // namespace lurch::game::audio
