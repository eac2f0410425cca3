/*
 * Exercises the mixer without a device by calling Render directly, as a device callback would, and
 * reading the returned block. Most clips hold one constant value, so an expected sample is simply
 * that value times the volumes, summed over the voices. Commands such as Play, Update and Stop
 * take effect on the sound at a later Render, and Collect brings finished voices back to the game
 * side. The tests therefore follow the order command, render, collect, check.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioMixer.h"

using namespace lurch::engine::audio;

namespace {

// Made at the mixer's own rate, so no conversion touches the values and `frames` is exactly the
// length played at pitch 1. `right` counts only for two channels.
std::shared_ptr<const AudioClip> Constant(float value, int frames, int channels = 1, float right = 0) {
    std::vector<float> pcm;
    for (int i = 0; i < frames; ++i) {
        pcm.push_back(value);
        if (channels == 2) pcm.push_back(right);
    }
    ClipResult made = AudioClip::FromPcm("constant", pcm, channels, AudioClip::SAMPLE_RATE);
    EXPECT_TRUE(made) << made.error;
    return made.clip;
}

// Renders one block and then collects, so that a voice which ended within the block no longer
// counts as playing when this returns. Volume changes glide over one block, so `frames` also sets
// how long a glide takes.
std::vector<float> Mix(AudioMixer& mixer, int frames) {
    std::vector<float> out(size_t(frames) * AudioMixer::CHANNELS, 99.0f); // garbage must be overwritten
    mixer.Render(out.data(), frames);
    mixer.Collect();
    return out;
}

} // namespace

TEST(AudioMixer, GroupsAndMasterScaleTheSumAndTheResultIsClamped) {
    struct Case {
        const char* name;
        float effects, music, master;
        float effectsSample, musicSample, sourceVolume;
        float expected;
    };
    // Each volume is clamped to [0, 1] before it is used, and the sum is limited last. "master
    // scales both" gives (0.5 + 0.25 * 0.5) * 0.8 = 0.5. In the last row 3, -1 and 7 become 1, 0
    // and 1, which leaves 0.5 from the effects alone.
    const std::vector<Case> cases = {
        {"all full", 1, 1, 1, 0.5f, 0.25f, 1, 0.75f},
        {"music halved", 1, 0.5f, 1, 0.5f, 0.25f, 1, 0.625f},
        {"master scales both", 1, 0.5f, 0.8f, 0.5f, 0.25f, 1, 0.5f},
        {"effects muted", 0, 1, 1, 0.5f, 0.25f, 1, 0.25f},
        {"source volume", 1, 1, 1, 0.5f, 0.25f, 0.25f, 0.375f},
        {"a sum past full scale is held at the limit", 1, 1, 1, 0.8f, 0.7f, 1, AudioMixer::LIMIT},
        {"and below it", 1, 1, 1, -0.8f, -0.7f, 1, -AudioMixer::LIMIT},
        {"volumes outside [0, 1] clamp", 3, -1, 1, 0.5f, 0.25f, 7, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AudioMixer mixer;
        mixer.SetGroupVolume(AudioGroup::Effects, c.effects);
        mixer.SetGroupVolume(AudioGroup::Music, c.music);
        mixer.SetMasterVolume(c.master);
        ASSERT_TRUE(mixer.Play(Constant(c.effectsSample, 100), {c.sourceVolume, 1, false, AudioGroup::Effects}));
        ASSERT_TRUE(mixer.Play(Constant(c.musicSample, 100), {1, 1, false, AudioGroup::Music}));
        const std::vector<float> out = Mix(mixer, 10);
        // All samples are checked from the first one on: volumes set before anything was rendered
        // apply at once, without a glide.
        for (float s : out) EXPECT_FLOAT_EQ(s, c.expected);
    }
}

TEST(AudioMixer, MonoGoesToBothSidesAndStereoKeepsItsSides) {
    AudioMixer mixer;
    mixer.Play(Constant(0.1f, 50), {});
    mixer.Play(Constant(0.2f, 50, 2, -0.3f), {});
    const std::vector<float> out = Mix(mixer, 4);
    for (int i = 0; i < 4; ++i) {
        // Left is 0.1 + 0.2, right is 0.1 - 0.3.
        EXPECT_FLOAT_EQ(out[size_t(i) * 2], 0.3f);
        EXPECT_FLOAT_EQ(out[size_t(i) * 2 + 1], -0.2f);
    }
}

TEST(AudioMixer, VoiceEndsWithItsClipAndSilenceFollows) {
    AudioMixer mixer;
    const VoiceHandle v = mixer.Play(Constant(0.5f, 100), {});
    std::vector<float> out = Mix(mixer, 60);
    EXPECT_TRUE(mixer.IsPlaying(v));
    out = Mix(mixer, 60); // frames 60..99 sound, the rest is silence
    EXPECT_FALSE(mixer.IsPlaying(v));
    // The second block starts at clip frame 60, so its frame 39 is the clip's last, number 99, and
    // frame 40 is the first silent one.
    EXPECT_FLOAT_EQ(out[39 * 2], 0.5f);
    EXPECT_FLOAT_EQ(out[40 * 2], 0.0f);
    EXPECT_EQ(mixer.PlayingCount(), 0);
}

TEST(AudioMixer, PitchChangesHowFastTheClipIsUsedUp) {
    for (float pitch : {0.5f, 1.0f, 2.0f}) {
        SCOPED_TRACE(pitch);
        AudioMixer mixer;
        const VoiceHandle v = mixer.Play(Constant(0.5f, 1000), {1, pitch, false, AudioGroup::Effects});
        // The pitch is the number of clip frames used per output frame: 1000 frames last 2000 at
        // pitch 0.5 and 500 at pitch 2.
        const int expectedFrames = int(1000 / pitch);
        // A null output moves the voices on without writing samples. Stopping one frame short and
        // then rendering that one pins the end to the exact frame.
        mixer.Render(nullptr, expectedFrames - 1);
        mixer.Collect();
        EXPECT_TRUE(mixer.IsPlaying(v));
        mixer.Render(nullptr, 1);
        mixer.Collect();
        EXPECT_FALSE(mixer.IsPlaying(v));
    }
}

TEST(AudioMixer, LoopWrapsUntilStoppedAndUpdatesReachThePlayingVoice) {
    AudioMixer mixer;
    const VoiceHandle v = mixer.Play(Constant(0.5f, 100), {1, 1, true, AudioGroup::Effects});
    // 640 frames take the 100-frame clip round more than six times.
    for (int i = 0; i < 10; ++i) Mix(mixer, 64);
    EXPECT_TRUE(mixer.IsPlaying(v));
    mixer.Update(v, {0.5f, 1, true, AudioGroup::Effects});
    const std::vector<float> glided = Mix(mixer, 4);
    EXPECT_FLOAT_EQ(glided[3 * AudioMixer::CHANNELS], 0.25f) << "reached by the end of the block";
    EXPECT_FLOAT_EQ(Mix(mixer, 4)[0], 0.25f);
    mixer.Stop(v);
    EXPECT_FALSE(mixer.IsPlaying(v)) << "stopped at once for the game side";
    // The sound fades out over the release instead of clicking off, then stays silent.
    const std::vector<float> release = Mix(mixer, AudioMixer::RELEASE_FRAMES);
    EXPECT_GT(release[0], 0.2f);
    // Looks at the left side only and asks that the level does not rise from one frame to the
    // next, which holds for a fade of any curve.
    for (int i = 1; i < AudioMixer::RELEASE_FRAMES; ++i) ASSERT_LE(release[size_t(i) * 2], release[size_t(i - 1) * 2]) << i;
    EXPECT_LT(release.back(), 0.01f);
    EXPECT_FLOAT_EQ(Mix(mixer, 4)[0], 0.0f);
}

// The settings' sliders move the volumes while sounds play: each change glides across the next
// block instead of stepping, for a group as for the master volume.
TEST(AudioMixer, AChangeOfAGroupsOrTheMasterVolumeGlidesAcrossTheNextBlock) {
    for (bool ofMaster : {false, true}) {
        SCOPED_TRACE(ofMaster ? "master" : "music group");
        AudioMixer mixer;
        ASSERT_TRUE(mixer.Play(Constant(0.5f, 100), {1, 1, true, AudioGroup::Music}));
        EXPECT_FLOAT_EQ(Mix(mixer, 4)[0], 0.5f);
        ofMaster ? mixer.SetMasterVolume(0) : mixer.SetGroupVolume(AudioGroup::Music, 0);
        const std::vector<float> glided = Mix(mixer, 4);
        // The glide reaches its target on the block's last frame: 0.375, 0.25, 0.125, 0 for a
        // block of four.
        for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(glided[size_t(i) * AudioMixer::CHANNELS], 0.5f * (3 - i) / 4) << i;
        EXPECT_FLOAT_EQ(Mix(mixer, 4)[0], 0);
        ofMaster ? mixer.SetMasterVolume(0.5f) : mixer.SetGroupVolume(AudioGroup::Music, 0.5f);
        EXPECT_FLOAT_EQ(Mix(mixer, 4)[3 * AudioMixer::CHANNELS], 0.25f) << "back up by the end of the block";
    }
}

// Cues piling up are turned down together rather than clipped, and the mix comes back up
// once they are over.
TEST(AudioMixer, TheLimiterHoldsLoudMomentsUnderFullScaleAndLetsGoAfter) {
    AudioMixer mixer;
    // The long clip outlasts the loud one, so its level shows how far the mix is still turned
    // down. Together they sum to 1.4, which has to be brought down to the limit.
    ASSERT_TRUE(mixer.Play(Constant(0.5f, 48000), {}));
    ASSERT_TRUE(mixer.Play(Constant(0.9f, 4800), {})); // 0.1 s on top
    const std::vector<float> loud = Mix(mixer, 4800);
    for (float x : loud) ASSERT_LE(x, AudioMixer::LIMIT + 1e-6f);
    EXPECT_NEAR(loud.back(), AudioMixer::LIMIT, 1e-4f) << "turned down, not cut off";
    const std::vector<float> after = Mix(mixer, 4800);
    EXPECT_LT(after[0], 0.5f) << "the release takes its time";
    // The two blocks before used 9600 frames, and this one ends 100 frames before the one-second
    // clip does, so the last sample still belongs to the clip.
    EXPECT_NEAR(Mix(mixer, 48000 - 9600 - 100).back(), 0.5f, 1e-3f) << "and is over within the second";
}

TEST(AudioMixer, EveryVoiceBusyRefusesPlayUntilOneIsCollected) {
    AudioMixer mixer;
    std::vector<VoiceHandle> voices;
    for (int i = 0; i < AudioMixer::MAX_VOICES; ++i) voices.push_back(mixer.Play(Constant(0.001f, 10), {}));
    EXPECT_FALSE(mixer.Play(Constant(0.001f, 10), {}));
    mixer.Stop(voices[3]);
    EXPECT_FALSE(mixer.Play(Constant(0.001f, 10), {})) << "its slot is free only once the render side let go";
    // One frame lets the render side take in the stop. The other clips still have nine of their
    // ten frames left, so the slot that comes free can only be the stopped voice's.
    Mix(mixer, 1);
    EXPECT_TRUE(mixer.Play(Constant(0.001f, 10), {}));
}

TEST(AudioMixer, CommandsBeyondTheQueueAreKeptAndArriveInOrder) {
    AudioMixer mixer;
    const VoiceHandle v = mixer.Play(Constant(0.5f, 100000), {1, 1, true, AudioGroup::Effects});
    // Far more updates than the queue holds between two renders; the last one must win.
    for (int i = 0; i <= 3000; ++i) mixer.Update(v, {float(i) / 3000.0f * 0.5f, 1, true, AudioGroup::Effects});
    std::vector<float> out;
    // Several short blocks give the commands held back from the full queue time to get through.
    // The last update asks for volume 0.5, so the clip's 0.5 must come out as 0.25; a lost or
    // reordered tail would leave another level.
    for (int i = 0; i < 5; ++i) out = Mix(mixer, 2);
    EXPECT_FLOAT_EQ(out[0], 0.25f);
}
