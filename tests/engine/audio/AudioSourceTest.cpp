/*
 * Drives AudioSource components through whole runtime frames and checks both what they report and
 * what is heard. No device is opened, so the frames themselves move the sound on, and the tests
 * read single samples off the runtime's mixer. Changes to a source's fields reach its voice during
 * a frame, so the usual order is to change something, run a frame, then sample. Clips of constant
 * value make each heard level the product of the clip and its volumes.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

using namespace lurch::engine;
using namespace lurch::engine::audio;

namespace {

std::shared_ptr<const AudioClip> Constant(const char* name, float value, float seconds) {
    ClipResult made = AudioClip::FromPcm(name, std::vector<float>(size_t(seconds * 48000), value), 1, 48000);
    EXPECT_TRUE(made) << made.error;
    return made.clip;
}

// Runs a callback in its Update, so a test can look at the source from within a frame, as a game
// script would.
class Probe : public core::Component {
public:
    std::function<void()> onUpdate;
    void Update() override {
        if (onUpdate) onUpdate();
    }
};

// The members depend on their order: the object needs the runtime, the components need the object,
// and the references stay valid only while those live. Sample is not a pure read: it renders one
// frame and so moves each playing voice on by that much.
struct SourceFixture {
    core::Runtime runtime;
    core::SceneObject& object = runtime.CreateObject("speaker");
    AudioSource& source = object.AddComponent<AudioSource>();
    Probe& probe = object.AddComponent<Probe>();
    AudioMixer& mixer = AudioSystem::For(runtime).Mixer();

    // The first sample of what plays now, read straight off the mixer as the device would.
    float Sample() {
        float out[2];
        mixer.Render(out, 1);
        mixer.Collect();
        return out[0];
    }
};

} // namespace

TEST(AudioSource, PlaysForItsClipsLengthThenStops) {
    struct Case {
        const char* name;
        float clipSeconds, frameSeconds, timeScale;
        int framesPlaying; // frames whose Update sees isPlaying
    };
    // A clip of 0.25 s in frames of 0.1 s needs three of them, the last only partly filled. The
    // time scale must make no difference: 0.5 s takes five such frames at scale 0 and at 0.25
    // alike.
    const std::vector<Case> cases = {
        {"half a second at 60 fps", 0.5f, 1.0f / 60, 1, 30},
        {"frames that do not divide the clip", 0.25f, 0.1f, 1, 3},
        {"sound keeps real time when the game is paused", 0.5f, 0.1f, 0, 5},
        {"and in slow motion", 0.5f, 0.1f, 0.25f, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SourceFixture f;
        f.runtime.GetTime().timeScale = c.timeScale;
        f.source.clip = Constant("beep", 0.5f, c.clipSeconds);
        f.source.Play();
        int playing = 0;
        bool stoppedThenStayed = true;
        f.probe.onUpdate = [&] {
            if (f.source.IsPlaying())
                playing += stoppedThenStayed ? 1 : 1000; // playing again after stopping is a fault
            else
                stoppedThenStayed = false;
        };
        // Ten frames more than needed, so a sound that stops late or starts again is noticed.
        for (int i = 0; i < c.framesPlaying + 10; ++i) f.runtime.Frame(c.frameSeconds);
        EXPECT_EQ(playing, c.framesPlaying);
    }
}

TEST(AudioSource, LoopPlaysOnUntilStoppedOrDisabled) {
    SourceFixture f;
    f.source.clip = Constant("hum", 0.5f, 0.1f);
    f.source.loop = true;
    f.source.Play();
    for (int i = 0; i < 120; ++i) f.runtime.Frame(1.0 / 60);
    EXPECT_TRUE(f.source.IsPlaying()) << "two seconds of a 0.1 s loop";
    EXPECT_FLOAT_EQ(f.Sample(), 0.5f);

    f.source.loop = false; // the running voice hears it: it ends at its clip's end
    // Seven frames are about 0.117 s, longer than one pass of the 0.1 s clip, so the voice reaches
    // its end wherever in the pass it was.
    for (int i = 0; i < 7; ++i) f.runtime.Frame(1.0 / 60);
    EXPECT_FALSE(f.source.IsPlaying());

    f.source.loop = true;
    f.source.Play();
    f.runtime.Frame(1.0 / 60);
    f.source.SetEnabled(false);
    EXPECT_FALSE(f.source.IsPlaying());
    // Each call renders a single frame, so this many calls let the fade run out completely.
    for (int i = 0; i < AudioMixer::RELEASE_FRAMES; ++i) f.Sample(); // the stop's short fade
    EXPECT_FLOAT_EQ(f.Sample(), 0.0f);
    f.source.SetEnabled(true);
    f.runtime.Frame(1.0 / 60);
    EXPECT_FALSE(f.source.IsPlaying()) << "enabling again does not resume without playOnAwake";
}

TEST(AudioSource, FieldChangesReachThePlayingVoiceWithinTheFrame) {
    SourceFixture f;
    f.source.clip = Constant("hum", 0.8f, 5);
    f.source.Play();
    f.runtime.Frame(1.0 / 60);
    EXPECT_FLOAT_EQ(f.Sample(), 0.8f);
    f.source.volume = 0.5f;
    f.runtime.Frame(1.0 / 60);
    // The volume's glide is already over here because it ran inside the frame before: 0.8 * 0.5 =
    // 0.4. The group volume below then gives 0.4 * 0.25 = 0.1.
    EXPECT_FLOAT_EQ(f.Sample(), 0.4f);
    f.source.group = AudioGroup::Music;
    f.mixer.SetGroupVolume(AudioGroup::Music, 0.25f);
    f.runtime.Frame(1.0 / 60);
    EXPECT_FLOAT_EQ(f.Sample(), 0.1f);
}

TEST(AudioSource, PlayRestartsOneShotsLayerAndStopSilencesAll) {
    SourceFixture f;
    f.source.clip = Constant("base", 0.25f, 0.2f);
    f.source.Play();
    f.runtime.Frame(0.1);
    f.source.PlayOneShot(AudioClipRef(Constant("shot", 0.5f, 1)), 0.5f);
    // Restarts only the source's own clip; the one-shot started just before is left alone.
    f.source.Play(); // from the start again: 0.2 s more, not 0.1
    f.runtime.Frame(0.1);
    EXPECT_FLOAT_EQ(f.Sample(), 0.25f + 0.25f) << "restarted clip plus the one-shot at half volume";
    f.runtime.Frame(0.1);
    EXPECT_FLOAT_EQ(f.Sample(), 0.25f) << "the clip is over, the one-shot goes on";
    // The clip has ended by now, so it is the one-shot that keeps the source playing.
    EXPECT_TRUE(f.source.IsPlaying());
    // Ends the one-shot too. The 0.1 s frame after it leaves time for the release fade before the
    // sample is taken.
    f.source.Stop();
    EXPECT_FALSE(f.source.IsPlaying());
    f.runtime.Frame(0.1);
    EXPECT_FLOAT_EQ(f.Sample(), 0.0f);
}

TEST(AudioSource, TakesOfASetVaryAndNeverRepeatBackToBack) {
    SourceFixture f;
    const std::vector<float> levels = {0.1f, 0.2f, 0.3f};
    std::vector<std::shared_ptr<const AudioClip>> takes;
    for (float level : levels) takes.push_back(Constant("step", level, 5));
    // The level of each take tells which one was picked; at 5 s none can end within its frame.
    f.source.clip = AudioClipRef("test:steps", takes);
    std::vector<float> heard;
    for (int i = 0; i < 30; ++i) {
        f.source.Play();
        // One frame is 800 samples long, enough for the previous take to fade out, so the sample
        // holds the new take alone and can be compared exactly.
        f.runtime.Frame(1.0 / 60);
        heard.push_back(f.Sample());
    }
    std::set<float> distinct(heard.begin(), heard.end());
    EXPECT_EQ(distinct.size(), levels.size());
    for (size_t i = 1; i < heard.size(); ++i) EXPECT_NE(heard[i], heard[i - 1]) << "play " << i;
}

TEST(AudioSource, PlayOnAwakeStartsWhenEnabledAndAMissingClipIsReportedOnce) {
    core::Runtime runtime;
    core::LogCapture log;
    auto& object = runtime.CreateObject("jingle");
    // Switched off before the source is added, so the clip and playOnAwake can be set before the
    // source is first enabled; the sound then starts inside SetActive, with no frame in between.
    object.SetActive(false);
    auto& source = object.AddComponent<AudioSource>();
    source.clip = Constant("tune", 0.3f, 1);
    source.playOnAwake = true;
    EXPECT_FALSE(source.IsPlaying());
    object.SetActive(true);
    EXPECT_TRUE(source.IsPlaying());

    auto& silent = runtime.CreateObject("mute").AddComponent<AudioSource>();
    silent.Play();
    silent.Play();
    int reports = 0;
    // Counts only warnings that name the object, so unrelated ones do not disturb the result. Two
    // plays without a clip must give one report.
    for (const auto& m : log.Messages(core::LogLevel::Warning)) reports += m.find("mute") != std::string::npos;
    EXPECT_EQ(reports, 1);
    EXPECT_FALSE(silent.IsPlaying());
}

TEST(AudioSource, DestroyingTheSourceStopsItsSound) {
    SourceFixture f;
    f.source.clip = Constant("hum", 0.5f, 5);
    // A looping sound cannot end by itself, so the silence below can come only from the
    // destruction.
    f.source.loop = true;
    f.source.Play();
    f.runtime.Frame(1.0 / 60);
    // From here on the fixture's references to the object and its components must not be used;
    // only the mixer, which belongs to the runtime, is read.
    f.runtime.Destroy(&f.object);
    f.runtime.Frame(1.0 / 60);
    f.runtime.Frame(1.0 / 60);
    EXPECT_EQ(f.mixer.PlayingCount(), 0);
    EXPECT_FLOAT_EQ(f.Sample(), 0.0f);
}
