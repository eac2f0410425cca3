/*
 * Checks the colour-vision filters on single colours, on a whole image and by the names that
 * select them. Colours are passed as floats from 0 to 1 while the expected values are 8-bit, so
 * the colour table allows one step either way; the image check compares bytes and wants an exact
 * match. Normal has to leave its input as it was.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "engine/render/ColourVision.h"

namespace lurch::engine::render {
namespace {

struct Seen {
    ColourVision vision;
    int in[3];
    int out[3]; // worked out by hand from the published matrices, in 8-bit sRGB
};

core::Color From8(const int c[3]) { return {c[0] / 255.0f, c[1] / 255.0f, c[2] / 255.0f, 1}; }

TEST(ColourVision, KnownColoursAsTheFiltersSeeThem) {
    // Pure red turns into grey 127, not 54: a weight of 0.2126 applied to linear light encodes
    // back to about 127 in sRGB, while the same weight on the encoded value would give 54. White,
    // mid grey and black have to keep their values.
    const Seen cases[] = {
        {ColourVision::Greyscale, {255, 0, 0}, {127, 127, 127}},
        {ColourVision::Greyscale, {0, 255, 0}, {220, 220, 220}},
        {ColourVision::Greyscale, {0, 0, 255}, {76, 76, 76}},
        {ColourVision::Greyscale, {255, 194, 26}, {203, 203, 203}},
        {ColourVision::Greyscale, {128, 128, 128}, {128, 128, 128}},
        {ColourVision::Deuteranopia, {255, 0, 0}, {163, 144, 0}},
        {ColourVision::Deuteranopia, {0, 255, 0}, {239, 214, 58}},
        {ColourVision::Deuteranopia, {0, 0, 255}, {0, 61, 251}},
        {ColourVision::Deuteranopia, {255, 255, 255}, {255, 255, 255}},
        {ColourVision::Deuteranopia, {128, 128, 128}, {128, 128, 128}},
        {ColourVision::Deuteranopia, {0, 0, 0}, {0, 0, 0}},
        {ColourVision::Normal, {229, 83, 61}, {229, 83, 61}},
    };
    for (const Seen& c : cases) {
        SCOPED_TRACE(std::string(ColourVisionName(c.vision)) + " of " + std::to_string(c.in[0]) + "," +
                     std::to_string(c.in[1]) + "," + std::to_string(c.in[2]));
        const core::Color seen = SimulateColourVision(c.vision, From8(c.in));
        EXPECT_NEAR(seen.r * 255, c.out[0], 1);
        EXPECT_NEAR(seen.g * 255, c.out[1], 1);
        EXPECT_NEAR(seen.b * 255, c.out[2], 1);
    }
}

// The reason for the filter: the street's red and green car paints, far apart to most eyes,
// come out as nearly the same khaki.
TEST(ColourVision, RedAndGreenPaintsCollapseForDeuteranopes) {
    const core::Color red{229 / 255.0f, 83 / 255.0f, 61 / 255.0f, 1}, green{39 / 255.0f, 174 / 255.0f, 96 / 255.0f, 1};
    auto distance = [](const core::Color& a, const core::Color& b) {
        return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
    };
    // The differences are 190, 91 and 35 steps, 316 in all, or about 1.24 on the 0 to 1 scale.
    // After the filter the same sum has to stay under 0.25, about 64 steps.
    EXPECT_GT(distance(red, green), 1.0f);
    const core::Color r = SimulateColourVision(ColourVision::Deuteranopia, red);
    const core::Color g = SimulateColourVision(ColourVision::Deuteranopia, green);
    EXPECT_LT(distance(r, g), 0.25f);
}

TEST(ColourVision, AnImageIsFilteredPixelByPixelKeepingItsAlpha) {
    Image image{2, 1, {255, 0, 0, 200, 0, 0, 255, 10}};
    ApplyColourVision(ColourVision::Greyscale, image);
    EXPECT_EQ(image.rgba, (std::vector<uint8_t>{127, 127, 127, 200, 76, 76, 76, 10}));
    Image same = image;
    ApplyColourVision(ColourVision::Normal, same);
    EXPECT_EQ(same.rgba, image.rgba);
}

TEST(ColourVision, NamesRoundTripAndStrangersAreRefused) {
    for (ColourVision v : {ColourVision::Normal, ColourVision::Greyscale, ColourVision::Deuteranopia})
        EXPECT_EQ(ColourVisionFromName(ColourVisionName(v)), v);
    EXPECT_FALSE(ColourVisionFromName("sepia"));
    // Matching heeds case: the name the code gives out is accepted above, yet the enumerator's own
    // spelling is refused.
    EXPECT_FALSE(ColourVisionFromName("Greyscale"));
    EXPECT_FALSE(ColourVisionFromName(""));
}

} // namespace
} // namespace lurch::engine::render
