/*
 * Measures the synthesized cues as raw samples, so that a bad one is caught by numbers rather than
 * by ear. One test walks through the names in Synth::CueNames, finds each clip through AudioClips
 * and checks level, length and smoothness of its takes, with separate rules for loops and
 * one-shots. The other compares takes of the same cue with each other, and then renders a cue
 * again to show that the result repeats exactly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClips.h"
#include "engine/audio/Synth.h"

using namespace lurch::engine::audio;

namespace {

// Needs i of at least 1, since it reads the sample before.
float Step(const std::vector<float>& s, size_t i) { return std::abs(s[i] - s[i - 1]); }

// How alike two takes are, from 0 (unrelated) to 1 (the same sound at another level).
double Likeness(const std::vector<float>& a, const std::vector<float>& b) {
    // Only the length both takes share is compared, sample against sample from the start.
    const size_t n = std::min(a.size(), b.size());
    double ab = 0, aa = 0, bb = 0;
    for (size_t i = 0; i < n; ++i) ab += double(a[i]) * b[i], aa += double(a[i]) * a[i], bb += double(b[i]) * b[i];
    // Dividing by both energies cancels the level: for b = 2a this is 2aa / sqrt(aa * 4aa) = 1.
    // The absolute value makes an inverted copy count as alike too. A silent take gives 0 / 0,
    // which is not a number and fails the comparison that uses it.
    return std::abs(ab) / std::sqrt(aa * bb);
}

} // namespace

// Every take of every cue: audible, inside [-1, 1] with headroom, short, and no
// sample-to-sample jump a speaker would click on. A one-shot is silent at both ends with real
// fades; a loop runs from its end into its start as smoothly as anywhere inside it.
TEST(Synth, EveryCueIsAudibleUnclippedShortAndWithoutClicks) {
    const std::vector<std::string> expected = {"synth:click",   "synth:footstep", "synth:bottle",  "synth:no-bottle",
                                               "synth:wasted",  "synth:horn",     "synth:countdown", "synth:loading",
                                               "synth:whoa",    "synth:finish",   "synth:engine",  "synth:bell",
                                               "synth:cluck",   "synth:whistle"};
    // The order counts as well as the names, so a new cue has to be entered here at its place in
    // the list.
    EXPECT_EQ(Synth::CueNames(), expected);
    for (const std::string& name : Synth::CueNames()) {
        const AudioClipRef cue = AudioClips::Find(name);
        ASSERT_TRUE(cue) << name;
        for (const auto& take : cue.Takes()) {
            SCOPED_TRACE(take->Name());
            ASSERT_EQ(take->Channels(), 1);
            const std::vector<float>& s = take->Samples();
            EXPECT_GT(take->LengthSeconds(), 0.02f);
            EXPECT_LT(take->LengthSeconds(), 4.0f);

            double energy = 0;
            float peak = 0, jump = 0;
            for (size_t i = 0; i < s.size(); ++i) {
                // Checked before the maxima, because std::max(peak, NaN) keeps peak and would let
                // a broken sample pass unnoticed.
                ASSERT_TRUE(std::isfinite(s[i])) << i;
                energy += double(s[i]) * s[i];
                peak = std::max(peak, std::abs(s[i]));
                if (i > 0) jump = std::max(jump, Step(s, i));
            }
            EXPECT_LE(peak, 0.7f) << "headroom for several cues at once";
            EXPECT_GT(peak, 0.3f);
            EXPECT_GT(std::sqrt(energy / double(s.size())), 0.02) << "root mean square";
            EXPECT_LT(jump, 0.5f);

            if (Synth::IsLoop(name)) {
                // Repeating the clip puts the first sample right after the last, so this
                // difference is the step heard at the seam. It may be half as large again as the
                // bigger of the steps beside it, plus a little slack: with neighbours of 0.02 the
                // limit is 0.031.
                const float seam = std::abs(s.front() - s.back());
                EXPECT_LE(seam, 1.5f * std::max(Step(s, 1), Step(s, s.size() - 1)) + 1e-3f) << "the loop's seam";
                EXPECT_LT(std::abs(s.front()), 0.01f) << "the first play starts near zero";
                // A loop has no fades, so the checks on silent ends below are for one-shots only.
                continue;
            }
            EXPECT_LT(std::abs(s.front()), 1e-4f);
            EXPECT_LT(std::abs(s.back()), 1e-4f);
            // The first and last 0.2 ms stay near silence: the sound fades rather than cuts.
            const size_t edge = 10;
            // The index from the end is unsigned, so a take must hold at least these ten samples.
            for (size_t i = 0; i < edge; ++i) {
                EXPECT_LT(std::abs(s[i]), 0.1f) << "start, sample " << i;
                EXPECT_LT(std::abs(s[s.size() - 1 - i]), 0.1f) << "end, sample " << i;
            }
        }
    }
    EXPECT_TRUE(Synth::IsLoop("synth:engine"));
    EXPECT_FALSE(Synth::IsLoop("synth:horn"));
}

TEST(Synth, TakesOfACueAreDifferentSoundsAndACueIsTheSameEveryTime) {
    for (const char* name : {"synth:footstep", "synth:cluck", "synth:horn", "synth:whoa"}) {
        SCOPED_TRACE(name);
        const AudioClipRef cue = AudioClips::Find(name);
        // With fewer than two takes the loops below would compare nothing and pass.
        ASSERT_GE(cue.TakeCount(), 2);
        // Starting b after a takes each pair once and leaves out a take against itself, which
        // would score 1. Six takes give 15 pairs.
        for (int a = 0; a < cue.TakeCount(); ++a)
            for (int b = a + 1; b < cue.TakeCount(); ++b)
                EXPECT_LT(Likeness(cue.Takes()[size_t(a)]->Samples(), cue.Takes()[size_t(b)]->Samples()), 0.9)
                    << "takes " << a + 1 << " and " << b + 1 << " are one sound";
    }
    EXPECT_EQ(AudioClips::Find("synth:footstep").TakeCount(), 6);

    const AudioClipRef steps = AudioClips::Find("synth:footstep");
    // Rendered anew rather than looked up, so exact equality of the samples shows that a cue
    // depends on nothing but its name.
    const auto again = Synth::Make("synth:footstep");
    ASSERT_EQ(again.size(), 6u);
    EXPECT_EQ(again[2]->Samples(), steps.Takes()[2]->Samples()) << "no machine-dependent randomness";
    EXPECT_TRUE(Synth::Make("synth:nothing").empty());
}
