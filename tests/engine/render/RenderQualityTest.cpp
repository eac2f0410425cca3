// The quality presets and the range every quality is brought into.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/RenderQuality.h"

namespace lurch::engine::render {
namespace {

TEST(RenderQualityPresets, EveryNameResolvesInOrderOfCostAndOthersAreRefused) {
    const std::vector<std::string>& names = RenderQuality::PresetNames();
    ASSERT_EQ(names, (std::vector<std::string>{"low", "medium", "high"}));
    EXPECT_TRUE(RenderQuality::Preset(RenderQuality::DEFAULT_PRESET));
    // Each step up costs at least as much in every field, as the settings panel promises.
    for (size_t i = 1; i < names.size(); ++i) {
        const RenderQuality cheaper = *RenderQuality::Preset(names[i - 1]);
        const RenderQuality dearer = *RenderQuality::Preset(names[i]);
        EXPECT_LE(cheaper.shadowMapSize, dearer.shadowMapSize) << names[i];
        // Cast to int so that off counts as cheaper than on: 0 before 1.
        EXPECT_LE(int(cheaper.softShadows), int(dearer.softShadows)) << names[i];
        EXPECT_LE(cheaper.msaaSamples, dearer.msaaSamples) << names[i];
        EXPECT_LE(cheaper.renderScale, dearer.renderScale) << names[i];
        // The comparisons above also hold for two equal presets; this one makes neighbours differ
        // in at least one field.
        EXPECT_FALSE(cheaper == dearer) << names[i];
        EXPECT_EQ(cheaper, cheaper.Clamped()) << "presets are in range: " << names[i - 1];
    }
    // Names must match exactly: a capital, a trailing space or a line break is enough to be
    // refused.
    for (const char* name : {"", "ultra", "Low", "high ", "medium\n"})
        EXPECT_FALSE(RenderQuality::Preset(name)) << "'" << name << "'";
}

TEST(RenderQualityPresets, ClampedBringsEveryFieldIntoItsRange) {
    struct Case {
        RenderQuality in;
        RenderQuality out;
    };
    // Fields run shadow map size, soft shadows, samples, render scale. NaN and infinity both fall
    // back to full scale, while 0 and -1 rise to the minimum and 3 drops to 1. Sample counts of 0
    // and -4 become 1, and a map of 1 << 20 = 1048576 comes down to the maximum.
    const Case cases[] = {
        {{2048, true, 4, NAN}, {2048, true, 4, 1}},
        {{2048, true, 4, INFINITY}, {2048, true, 4, 1}},
        {{2048, true, 4, 0}, {2048, true, 4, RenderQuality::MIN_RENDER_SCALE}},
        {{2048, true, 4, -1}, {2048, true, 4, RenderQuality::MIN_RENDER_SCALE}},
        {{2048, true, 4, 3}, {2048, true, 4, 1}},
        {{2048, false, 0, 0.5f}, {2048, false, 1, 0.5f}},
        {{2048, false, -4, 0.5f}, {2048, false, 1, 0.5f}},
        {{0, true, 1, 1}, {RenderQuality::MIN_SHADOW_MAP_SIZE, true, 1, 1}},
        {{1 << 20, true, 1, 1}, {RenderQuality::MAX_SHADOW_MAP_SIZE, true, 1, 1}},
    };
    for (const Case& c : cases) {
        const RenderQuality q = c.in.Clamped();
        // A NaN left in the scale would fail here as well, since it does not compare equal to 1.
        EXPECT_EQ(q, c.out) << c.in.shadowMapSize << " " << c.in.msaaSamples << " " << c.in.renderScale << " gave "
                            << q.shadowMapSize << " " << q.msaaSamples << " " << q.renderScale;
    }
}

} // namespace
} // namespace lurch::engine::render
