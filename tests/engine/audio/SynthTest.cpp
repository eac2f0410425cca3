#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClips.h"
#include "engine/audio/Synth.h"

using namespace lurch::engine::audio;

// Every take of every cue: audible, inside [-1, 1], short, silent at both ends with real fades
// (no click when it starts or stops), and no sample-to-sample jump a speaker would click on.
TEST(Synth, EveryCueIsAudibleBoundedShortAndFadedAtBothEnds) {
    const std::vector<std::string> expected = {"synth:click", "synth:footstep", "synth:bottle", "synth:no-bottle",
                                               "synth:wasted", "synth:horn", "synth:countdown", "synth:loading",
                                               "synth:whoa", "synth:finish"};
    EXPECT_EQ(Synth::CueNames(), expected);
    for (const std::string& name : Synth::CueNames()) {
        const AudioClipRef cue = AudioClips::Find(name);
        ASSERT_TRUE(cue) << name;
        for (const auto& take : cue.Takes()) {
            SCOPED_TRACE(take->Name());
            ASSERT_EQ(take->Channels(), 1);
            const std::vector<float>& s = take->Samples();
            EXPECT_GT(take->LengthSeconds(), 0.02f);
            EXPECT_LT(take->LengthSeconds(), 2.5f);

            double energy = 0;
            float peak = 0, jump = 0;
            for (size_t i = 0; i < s.size(); ++i) {
                ASSERT_TRUE(std::isfinite(s[i])) << i;
                energy += double(s[i]) * s[i];
                peak = std::max(peak, std::abs(s[i]));
                if (i > 0) jump = std::max(jump, std::abs(s[i] - s[i - 1]));
            }
            EXPECT_LE(peak, 1.0f);
            EXPECT_GT(peak, 0.3f);
            EXPECT_GT(std::sqrt(energy / double(s.size())), 0.02) << "root mean square";
            EXPECT_LT(jump, 0.5f);

            EXPECT_LT(std::abs(s.front()), 1e-4f);
            EXPECT_LT(std::abs(s.back()), 1e-4f);
            // The first and last 0.2 ms stay near silence: the sound fades rather than cuts.
            const size_t edge = 10;
            for (size_t i = 0; i < edge; ++i) {
                EXPECT_LT(std::abs(s[i]), 0.1f) << "start, sample " << i;
                EXPECT_LT(std::abs(s[s.size() - 1 - i]), 0.1f) << "end, sample " << i;
            }
        }
    }
}

TEST(Synth, TakesOfACueDifferAndACueIsTheSameEveryTime) {
    const AudioClipRef steps = AudioClips::Find("synth:footstep");
    ASSERT_EQ(steps.TakeCount(), 4);
    for (int a = 0; a < 4; ++a)
        for (int b = a + 1; b < 4; ++b) EXPECT_NE(steps.Takes()[size_t(a)]->Samples(), steps.Takes()[size_t(b)]->Samples());
    EXPECT_EQ(AudioClips::Find("synth:whoa").TakeCount(), 2);

    const auto again = Synth::Make("synth:footstep");
    ASSERT_EQ(again.size(), 4u);
    EXPECT_EQ(again[2]->Samples(), steps.Takes()[2]->Samples()) << "no machine-dependent randomness";
    EXPECT_TRUE(Synth::Make("synth:nothing").empty());
}
