// The pictures of the menus and the start: the tap hand, the beer and its cloud, and the
// street tiles of the level buttons in their three skies.
#include <string>

#include <gtest/gtest.h>

#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/StreetPanelSprites.h"

namespace lurch::engine::ui {
namespace {

using core::Color;

// Four bytes per pixel in rows without padding, row 0 at the top. Nothing checks the range, so x
// and y must lie inside the image. The casts come before the multiplication to keep it in size_t.
Color PixelOf(const SpritePtr& s, int x, int y) {
    const uint8_t* p = &s->image->rgba[(size_t(y) * size_t(s->image->width) + size_t(x)) * 4];
    return Color{p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

float Brightness(Color c) { return (c.r + c.g + c.b) / 3; }

TEST(MenuSpriteTest, IconsAreOutlinedShapesWithTheirOwnColours) {
    for (const char* name : {"icon:hand", "icon:beer", "icon:cloud_beer"}) {
        SpritePtr s = SpriteLibrary::Find(name);
        ASSERT_TRUE(s && s->image) << name;
        // The width serves for both coordinates of the far corner, which relies on the icons being
        // square.
        int w = s->image->width;
        EXPECT_EQ(PixelOf(s, 0, 0).a, 0) << name << ": the corner is clear";
        EXPECT_EQ(PixelOf(s, w - 1, w - 1).a, 0) << name;
        int soft = 0;
        // Starting at 3 and stepping by 4 visits the alpha bytes; those strictly between 0 and 255
        // are the partly covered pixels of a smoothed edge.
        for (size_t i = 3; i < s->image->rgba.size(); i += 4) soft += s->image->rgba[i] > 0 && s->image->rgba[i] < 255;
        EXPECT_GT(soft, 100) << name << ": anti-aliased edges";
    }
    Color amber = PixelOf(SpriteLibrary::Find("icon:beer"), 60, 100);
    EXPECT_GT(amber.r, 0.85f);
    EXPECT_LT(amber.b, 0.3f) << "the beer is amber";
    Color foam = PixelOf(SpriteLibrary::Find("icon:beer"), 57, 30);
    EXPECT_GT(foam.b, 0.85f) << "under white foam";
    Color glove = PixelOf(SpriteLibrary::Find("icon:hand"), 70, 95);
    EXPECT_GT(Brightness(glove), 0.8f);
}

TEST(MenuSpriteTest, StreetTilesComeInThreeSkiesFromBrightDayToNight) {
    float sky[3] = {0, 0, 0};
    for (int i = 1; i <= StreetPanelSprites::COUNT; ++i) {
        SpritePtr s = SpriteLibrary::Find("panel:street_" + std::to_string(i));
        // ASSERT_ because the lines below dereference the sprite and its image.
        ASSERT_TRUE(s && s->image) << i;
        EXPECT_EQ(s->image->width, StreetPanelSprites::SIZE);
        EXPECT_FALSE(s->HasBorder());
        EXPECT_EQ(PixelOf(s, 0, 0).a, 0) << i << ": rounded corners";
        EXPECT_FLOAT_EQ(PixelOf(s, 80, 80).a, 1) << i << ": an opaque picture inside";
        EXPECT_LT(Brightness(PixelOf(s, 80, 150)), 0.35f) << i << ": asphalt along the bottom";
        // Five tiles per sky: 1 to 5 go to sky[0], 6 to 10 to sky[1], 11 to 15 to sky[2]. Each
        // adds a fifth of its brightness, leaving the average. A COUNT above 15 would write past
        // the array.
        sky[(i - 1) / 5] += Brightness(PixelOf(s, 128, 10)) / 5;
    }
    // A number past the last tile finds nothing instead of wrapping round.
    EXPECT_FALSE(SpriteLibrary::Find("panel:street_16"));
    // The margin of 0.1 demands a visible step between skies, not just the right order.
    EXPECT_GT(sky[0], sky[1] + 0.1f);
    EXPECT_GT(sky[1], sky[2] + 0.1f);
    // Within a sky the skylines differ.
    EXPECT_NE(SpriteLibrary::Find("panel:street_1")->image->rgba, SpriteLibrary::Find("panel:street_2")->image->rgba);
}

} // namespace
} // namespace lurch::engine::ui
