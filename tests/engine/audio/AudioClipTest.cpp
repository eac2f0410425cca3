/*
 * Checks how audio clips are built from raw samples and how they are found by name. The first
 * tests feed AudioClip::FromPcm with bad and good PCM and look at the ClipResult, which holds
 * either a clip or an error text. The later ones go through the AudioClips registry, once from
 * scene data by way of reflection on an AudioSource and once by adding clips made in code.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

using namespace lurch::engine;
using namespace lurch::engine::audio;

TEST(AudioClip, BadPcmIsRefusedWithTheClipNameAndTheReason) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        std::vector<float> pcm;
        int channels, rate;
        const char* expected;
    };
    // Each row breaks a single rule, so its message can have only one cause. Three samples in
    // three channels, for instance, are one whole frame, while three samples in two channels are
    // one and a half. The sample index in the last message counts from 0.
    const std::vector<Case> cases = {
        {"three channels", {0, 0, 0}, 3, 48000, "3 channels"},
        {"no rate", {0, 0}, 1, 0, "sample rate 0"},
        {"empty", {}, 1, 48000, "no samples"},
        {"half a frame", {0, 0, 0}, 2, 48000, "whole 2-channel frames"},
        {"not a number", {0, nan, 0}, 1, 48000, "sample 1 is not a finite number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClipResult r = AudioClip::FromPcm("door", c.pcm, c.channels, c.rate);
        EXPECT_FALSE(r);
        EXPECT_NE(r.error.find("\"door\""), std::string::npos) << r.error;
        EXPECT_NE(r.error.find(c.expected), std::string::npos) << r.error;
    }
}

TEST(AudioClip, OtherRatesAreConvertedKeepingLengthAndShape) {
    // One second of a 100 Hz sine at 24 kHz, stereo with the right side inverted.
    std::vector<float> pcm;
    for (int i = 0; i < 24000; ++i) {
        // One period is 240 frames here and 480 after conversion, so output frame 120 must still
        // be a crest, with a value of 1.
        const float s = std::sin(2 * 3.14159265f * 100 * float(i) / 24000);
        pcm.push_back(s);
        pcm.push_back(-s);
    }
    ClipResult r = AudioClip::FromPcm("tone", pcm, 2, 24000);
    ASSERT_TRUE(r) << r.error;
    EXPECT_EQ(r.clip->Frames(), 48000);
    EXPECT_FLOAT_EQ(r.clip->LengthSeconds(), 1.0f);
    const auto& out = r.clip->Samples();
    // Output frame j lies at source frame j / 2. The odd 33333 falls between source frames 16666
    // and 16667, so it checks an interpolated value and not just a copied one.
    for (int j : {0, 120, 1000, 33333, 47000}) {
        const float expected = std::sin(2 * 3.14159265f * 100 * float(j) / 48000);
        EXPECT_NEAR(out[size_t(j) * 2], expected, 2e-3) << j;
        // Samples are interleaved, left then right. With the right side inverted, swapped or mixed
        // channels would show as a wrong sign or a lost level.
        EXPECT_NEAR(out[size_t(j) * 2 + 1], -expected, 2e-3) << j;
    }
}

TEST(AudioClip, SceneDataNamesClipsAndGroups) {
    core::Runtime runtime;
    auto& source = runtime.CreateObject("speaker").AddComponent<AudioSource>();

    // The field is set from a plain string, as scene data would give it; the name is resolved to a
    // clip reference with all its takes.
    ASSERT_TRUE(core::Reflect::SetMember(source, "clip", core::Value("synth:footstep")));
    EXPECT_EQ(source.clip.Name(), "synth:footstep");
    EXPECT_EQ(source.clip.TakeCount(), 6);
    EXPECT_TRUE(source.clip == AudioClips::Find("synth:footstep")) << "made once, shared after";

    core::ReflectResult bad = core::Reflect::SetMember(source, "clip", core::Value("synth:klick"));
    EXPECT_FALSE(bad);
    EXPECT_NE(bad.message.find("unknown audio clip \"synth:klick\""), std::string::npos) << bad.message;
    EXPECT_NE(bad.message.find("synth:click"), std::string::npos) << "lists the known names: " << bad.message;
    EXPECT_EQ(source.clip.Name(), "synth:footstep") << "a failed read keeps the value";

    ASSERT_TRUE(core::Reflect::SetMember(source, "group", core::Value("music")));
    EXPECT_EQ(source.group, AudioGroup::Music);
    core::ReflectResult loud = core::Reflect::SetMember(source, "group", core::Value("loud"));
    EXPECT_FALSE(loud);
    EXPECT_NE(loud.message.find("\"effects\" or \"music\""), std::string::npos) << loud.message;

    core::Value written;
    ASSERT_TRUE(core::Reflect::GetMember(source, "clip", written));
    EXPECT_EQ(written, core::Value("synth:footstep")) << "written back by name, so copies find it again";
}

TEST(AudioClip, ClipsMadeInCodeCanBeNamedButNotOverACue) {
    // 480 samples at 48 kHz are 10 ms; only the name and the identity of the clip matter here.
    ClipResult tone = AudioClip::FromPcm("test:tone", std::vector<float>(480, 0.1f), 1, 48000);
    ASSERT_TRUE(tone);
    EXPECT_TRUE(AudioClips::Add(AudioClipRef(tone.clip)));
    // Compares pointers: the registry hands back the very clip that was added, not a copy with
    // equal samples.
    EXPECT_EQ(AudioClips::Find("test:tone").Takes().front(), tone.clip);

    core::LogCapture log;
    ClipResult impostor = AudioClip::FromPcm("synth:click", std::vector<float>(480, 0.1f), 1, 48000);
    ASSERT_TRUE(impostor);
    EXPECT_FALSE(AudioClips::Add(AudioClipRef(impostor.clip)));
    EXPECT_TRUE(log.Contains("synthesised cue", core::LogLevel::Error));
    // The refused Add must leave the cue's own clip in place, so its first take is still a
    // different object.
    EXPECT_NE(AudioClips::Find("synth:click").Takes().front(), impostor.clip);
}
