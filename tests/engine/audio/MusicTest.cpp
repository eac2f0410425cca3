// The tunes and the sequencer they are made with: every tune a seamless loop with headroom,
// notes that ring past the end going on at the start, the swing, the note text, the WAV file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/audio/AudioClips.h"
#include "engine/audio/Music.h"
#include "engine/audio/Sequencer.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Log.h"

using namespace lurch::engine;
using namespace lurch::engine::audio;

namespace {

// How much the signal bends at sample i of a loop (its second difference), going round.
float Bend(const std::vector<float>& s, size_t i) {
    const size_t n = s.size();
    return std::abs(s[(i + 1) % n] - 2 * s[i] + s[(i + n - 1) % n]);
}

// The seam's bend next to the largest bend within `window` samples either side of it: a click
// is a bend far sharper than the music around it.
float SeamSharpness(const std::vector<float>& s, size_t window) {
    float around = 1e-6f;
    for (size_t k = 2; k <= window; ++k) around = std::max({around, Bend(s, k), Bend(s, s.size() - k)});
    return std::max(Bend(s, 0), Bend(s, s.size() - 1)) / around;
}

} // namespace

// Each tune: one mono take of 8 to 16 s, loud enough to carry and never near full scale, music
// all the way through (no half-second of silence), and its end running into its start no more
// sharply than the music bends anywhere around the seam.
TEST(Music, EveryTuneIsASeamlessLoopWithHeadroom) {
    const std::vector<std::string> expected = {"synth:tune-saloon", "synth:tune-oompah", "synth:tune-shanty",
                                               "synth:tune-swing"};
    EXPECT_EQ(Music::TuneNames(), expected);
    std::vector<std::vector<float>> tunes;
    for (const std::string& name : Music::TuneNames()) {
        SCOPED_TRACE(name);
        const AudioClipRef found = AudioClips::Find(name);
        ASSERT_EQ(found.TakeCount(), 1);
        const AudioClip& clip = *found.Takes()[0];
        EXPECT_EQ(clip.Channels(), 1);
        EXPECT_GE(clip.LengthSeconds(), 8.0f);
        EXPECT_LE(clip.LengthSeconds(), 16.0f);
        const std::vector<float>& s = clip.Samples();
        double energy = 0;
        float peak = 0;
        for (float x : s) {
            ASSERT_TRUE(std::isfinite(x));
            energy += double(x) * x;
            peak = std::max(peak, std::abs(x));
        }
        const double rms = std::sqrt(energy / double(s.size()));
        EXPECT_NEAR(peak, 0.5f, 1e-3f) << "below the cues' 0.6";
        EXPECT_GT(rms, 0.06) << "loud enough next to its peak (crest " << peak / rms << ")";
        const size_t half = size_t(0.5f * AudioClip::SAMPLE_RATE);
        for (size_t from = 0; from + half <= s.size(); from += half) {
            double part = 0;
            for (size_t i = from; i < from + half; ++i) part += double(s[i]) * s[i];
            EXPECT_GT(std::sqrt(part / double(half)), 0.02) << "quiet at " << float(from) / AudioClip::SAMPLE_RATE << " s";
        }
        EXPECT_LE(SeamSharpness(s, 480), 1.5f) << "a click at the seam";
        tunes.push_back(s);
    }
    EXPECT_EQ(Music::Make("synth:tune-oompah")->Samples(), tunes[1]) << "the same tune on every machine";
    EXPECT_EQ(Music::Make("synth:tune-nothing"), nullptr);
    core::LogCapture log;
    EXPECT_FALSE(AudioClips::Add(AudioClipRef("synth:tune-swing", {Music::Make("synth:tune-saloon")})))
        << "a tune's name cannot be taken";
    EXPECT_TRUE(log.Contains("synth:tune-swing", core::LogLevel::Error));
}

// A pure tone held across the end of the loop: heard going round, it is one unbroken tone, with
// its drift and its echo too. The same note cut at the end instead would click: the check sees it.
TEST(Sequencer, ANoteThatRingsPastTheEndGoesOnAtTheStart) {
    synth::Voice sine;
    sine.bright = {1};
    sine.attack = 0.05f, sine.sustain = 1, sine.release = 0.05f;
    synth::Score score;
    score.tempo = 120, score.stepsPerBeat = 2, score.steps = 8, score.wobble = 20;
    score.tracks = {{sine, 1, {{6, 4, 69, 1}}, 0.4f, 1}};
    const std::vector<float> loop = synth::RenderLoop(score, 0.5f);
    ASSERT_EQ(loop.size(), size_t(score.LoopSamples()));
    EXPECT_EQ(loop.size(), 96000u) << "8 eighths at 120 beats a minute: 2 s";
    const size_t step = loop.size() / 8;
    double early = 0;
    for (size_t i = 0; i < step; ++i) early = std::max(early, double(std::abs(loop[i])));
    EXPECT_GT(early, 0.3) << "the note's second half sounds at the start";
    EXPECT_LE(SeamSharpness(loop, 240), 1.05f);

    std::vector<float> cut = loop;
    std::fill(cut.begin(), cut.begin() + std::ptrdiff_t(2 * step), 0.0f);
    EXPECT_GT(SeamSharpness(cut, 240), 10.0f) << "the check must catch a note cut at the end";
}

TEST(Sequencer, SwingDelaysTheOddStepsOfEachBeat) {
    struct Case {
        int stepsPerBeat;
        float swing, step, expectedSteps; // expected time in steps of 0.25 s
    };
    const std::vector<Case> cases = {
        {2, 0, 1, 1},         {2, 1.0f / 3, 0, 0},   {2, 1.0f / 3, 1, 4.0f / 3}, {2, 1.0f / 3, 2, 2},
        {2, 1.0f / 3, 1.5f, 5.0f / 3}, {4, 0.25f, 3, 3.25f}, {4, 0.25f, 2, 2}, {3, 0.2f, 4, 4.2f}, {3, 0.2f, 5, 5},
    };
    for (const Case& c : cases) {
        synth::Score score;
        score.stepsPerBeat = c.stepsPerBeat;
        score.tempo = 240.0f / float(c.stepsPerBeat); // a step lasts 0.25 s
        score.swing = c.swing;
        EXPECT_NEAR(score.TimeOf(c.step), 0.25f * c.expectedSteps, 1e-5f)
            << c.stepsPerBeat << " steps a beat, swing " << c.swing << ", step " << c.step;
    }
}

TEST(Sequencer, LinesOfTextBecomeNotes) {
    const std::vector<synth::Note> notes = synth::Line("c4 ~ - e4! | f#4 bb3 ~ ~ b3", 2, 4, 0.5f);
    const std::vector<synth::Note> expected = {{4, 4, 60, 0.5f}, {10, 2, 64, 1}, {12, 2, 66, 0.5f}, {14, 6, 58, 0.5f},
                                               {20, 2, 59, 0.5f}};
    ASSERT_EQ(notes.size(), expected.size());
    for (size_t i = 0; i < notes.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(notes[i].step, expected[i].step);
        EXPECT_EQ(notes[i].length, expected[i].length);
        EXPECT_EQ(notes[i].pitch, expected[i].pitch);
        EXPECT_EQ(notes[i].velocity, expected[i].velocity);
    }
    for (const char* bad : {"h4", "c", "c#", "4", "cx4"}) EXPECT_LT(synth::PitchOf(bad), 0) << bad;
    EXPECT_EQ(synth::PitchOf("a4"), 69);
    EXPECT_EQ(synth::PitchOf("c10"), 132);

    core::LogCapture log;
    const std::vector<synth::Note> rest = synth::Line("c4 h4 ~ d4", 1);
    ASSERT_EQ(rest.size(), 2u);
    EXPECT_EQ(rest[1].step, 3) << "the wrong token counts as a rest and its hold holds nothing";
    EXPECT_EQ(rest[0].length, 1);
    EXPECT_TRUE(log.Contains("\"h4\" is not a note", core::LogLevel::Error));
}

TEST(WavFile, WritesSixteenBitPcmThatReadsBack) {
    const ClipResult clip = AudioClip::FromPcm("test", std::vector<float>{0, 0.5f, -0.5f, 1.5f, -1}, 1, 48000);
    ASSERT_TRUE(clip);
    const std::string path = (std::filesystem::temp_directory_path() / "lurch_wav_test.wav").string();
    ASSERT_EQ(WriteWav(path, *clip.clip), "");
    std::ifstream in(path, std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), {});
    std::filesystem::remove(path);
    ASSERT_EQ(bytes.size(), 44u + 10u);
    auto u16 = [&](size_t at) { return unsigned(bytes[at] | bytes[at + 1] << 8); };
    auto u32 = [&](size_t at) { return u16(at) | u16(at + 2) << 16; };
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");
    EXPECT_EQ(u32(4), 46u);
    EXPECT_EQ(std::string(bytes.begin() + 8, bytes.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(u16(20), 1u) << "integer PCM";
    EXPECT_EQ(u16(22), 1u) << "mono";
    EXPECT_EQ(u32(24), 48000u);
    EXPECT_EQ(u16(34), 16u);
    EXPECT_EQ(u32(40), 10u);
    const std::vector<int16_t> samples = {0, 16384, -16384, 32767, -32767};
    for (size_t i = 0; i < samples.size(); ++i) EXPECT_EQ(int16_t(u16(44 + 2 * i)), samples[i]) << i;

    EXPECT_NE(WriteWav("/nonexistent-dir/x.wav", *clip.clip).find("/nonexistent-dir/x.wav"), std::string::npos);
}
