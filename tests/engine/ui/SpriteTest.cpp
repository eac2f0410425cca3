// Code-drawn sprites: the shapes' coverage, edges and colours, the named library, and the
// sprite field codec that scene files go through.
#include <cmath>

#include <gmock/gmock.h>

#include "engine/ui/Shape.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/VectorPainter.h"

namespace lurch::engine::ui {
namespace {

using core::Color;
using core::Vec2;

// Sums alpha over the picture. After one opaque fill a covered pixel counts 1 and a half-covered
// one 0.5, so the sum is the shape's area in pixels.
float Coverage(const VectorPainter& p) {
    float sum = 0;
    for (int y = 0; y < p.Height(); ++y)
        for (int x = 0; x < p.Width(); ++x) sum += p.PixelAt(x, y).a;
    return sum;
}

TEST(VectorPainterTest, ShapesCoverTheirAreaWithSoftOnePixelEdges) {
    const float PI = 3.14159265f;
    struct Row {
        const char* name;
        Shape shape;
        float area;
    };
    // The areas come from plain geometry. A rounded corner loses r² - πr²/4, so four lose (4 -
    // π)r²: with r = 15 that is about 193 of the 6000 square pixels. An outline of 8 lies half on
    // each side of the circle, from radius 36 to 44. A capsule is a 60 by 20 box plus two half
    // discs that make one circle of radius 10. Growing a square by 5 adds four 40 by 5 strips and
    // four quarter discs, which together make one circle of radius 5.
    const Row rows[] = {
        {"circle", Shape::Circle({64, 64}, 40), PI * 40 * 40},
        {"rounded rect", Shape::RoundedRect({10, 20}, {110, 80}, 15), 100 * 60 - (4 - PI) * 15 * 15},
        {"triangle", Shape::Polygon({{10, 110}, {110, 110}, {60, 10}}), 0.5f * 100 * 100},
        {"same triangle wound the other way", Shape::Polygon({{60, 10}, {110, 110}, {10, 110}}), 0.5f * 100 * 100},
        {"ring", Shape::Circle({64, 64}, 40).Outline(8), PI * (44 * 44 - 36 * 36)},
        {"disc with a hole", Shape::Circle({64, 64}, 40).Subtract(Shape::Circle({64, 64}, 20)), PI * (40 * 40 - 20 * 20)},
        {"half disc", Shape::Circle({64, 64}, 40).Intersect(Shape::HalfPlane({0, 64}, {0, 1})), PI * 40 * 40 / 2},
        {"capsule", Shape::Capsule({30, 64}, {90, 64}, 10), 60 * 20 + PI * 100},
        {"grown square", Shape::RoundedRect({40, 40}, {80, 80}, 0).Grown(5), 40 * 40 + 4 * 40 * 5 + PI * 25},
    };
    for (const Row& r : rows) {
        VectorPainter p(128, 128);
        p.Fill(r.shape, Color{1, 0, 0, 1});
        // One percent leaves room for the soft edge pixels: 50 square pixels for the triangles of
        // 5000.
        EXPECT_NEAR(Coverage(p), r.area, r.area * 0.01f) << r.name;
    }
    VectorPainter p(128, 128);
    // The odd radius puts the right edge at x = 104.25, inside pixel column 104, so that pixel has
    // to come out partly covered. A whole radius would end on the border between two columns.
    p.Fill(Shape::Circle({64, 64}, 40.25f), Color{1, 0, 0, 1});
    EXPECT_FLOAT_EQ(p.PixelAt(64, 64).a, 1);
    EXPECT_FLOAT_EQ(p.PixelAt(64, 10).a, 0);
    float edge = p.PixelAt(104, 64).a; // its centre, 104.5, lies 0.25 past the edge
    EXPECT_GT(edge, 0.1f);
    EXPECT_LT(edge, 0.9f) << "partly covered pixels make the edge smooth";
}

TEST(VectorPainterTest, PaintsOverWithStraightAlphaAndBleedsColourIntoClearTexels) {
    VectorPainter p(8, 8);
    p.Fill(Shape::RoundedRect({0, 0}, {4, 8}, 0), Color{1, 0, 0, 1});
    // Red fills columns 0 to 3 and half-transparent blue then covers all eight. Over red the
    // result is 0.5 red and 0.5 blue with alpha 0.5 + 0.5 = 1; in columns 4 to 7 only blue has
    // been painted.
    p.Fill(Shape::RoundedRect({0, 0}, {8, 8}, 0), Color{0, 0, 1, 0.5f});
    Color mixed = p.PixelAt(1, 4);
    EXPECT_NEAR(mixed.r, 0.5f, 1e-5f);
    EXPECT_NEAR(mixed.b, 0.5f, 1e-5f);
    EXPECT_NEAR(mixed.a, 1, 1e-5f);
    Color blueOnly = p.PixelAt(6, 4);
    EXPECT_NEAR(blueOnly.b, 1, 1e-5f) << "over nothing, the colour stays unmixed";
    EXPECT_NEAR(blueOnly.a, 0.5f, 1e-5f);

    VectorPainter dot(8, 8);
    // The dot covers the 2 by 2 pixels from (3, 3) to (4, 4), so (2, 4) is clear but touches it.
    dot.Fill(Shape::RoundedRect({3, 3}, {5, 5}, 0), Color{1, 0.5f, 0, 1});
    auto image = dot.ToImage();
    size_t beside = (size_t(4) * 8 + 2) * 4; // left of the dot, fully transparent
    EXPECT_EQ(image->rgba[beside + 3], 0);
    EXPECT_EQ(image->rgba[beside + 0], 255) << "filtering towards it will not darken the edge";
    // Green 0.5 becomes 127.5 and rounds up to 128.
    EXPECT_EQ(image->rgba[beside + 1], 128);
}

TEST(SpriteLibraryTest, EveryBuiltInSpriteIsDrawnWithSmoothEdges) {
    struct Row {
        const char* name;
        int size;
        // Whether the sprite must have a border, which is what HasBorder is compared with.
        bool sliced;
    };
    const Row rows[] = {
        {"icon:bottle", 128, false},      {"icon:bottle_empty", 128, false}, {"icon:coin", 128, false},
        {"icon:lock", 128, false},        {"icon:face", 128, false},         {"icon:medal_1", 128, false},
        {"icon:medal_2", 128, false},     {"icon:medal_3", 128, false},      {"icon:place_green", 128, false},
        {"icon:place_red", 128, false},   {"icon:play", 128, false},         {"icon:next", 128, false},
        {"icon:restart", 128, false},     {"icon:home", 128, false},         {"ui:stick_base", 256, false},
        {"icon:pause", 128, false},       {"icon:back", 128, false},         {"icon:gear", 128, false},
        {"ui:stick_knob", 128, false},    {"ui:circle", 128, false},         {"ui:button", 96, true},
        {"ui:button_pressed", 96, true},  {"ui:panel", 96, true},            {"ui:pill", 66, true},
    };
    for (const Row& r : rows) {
        SpritePtr s = SpriteLibrary::Find(r.name);
        // An assertion, not an expectation, because the lines below go through the pointer; a
        // missing sprite ends the whole test, not just its row.
        ASSERT_TRUE(s) << r.name;
        ASSERT_TRUE(s->image) << r.name;
        EXPECT_EQ(s->image->width, r.size) << r.name;
        EXPECT_EQ(s->image->rgba.size(), size_t(r.size * r.size * 4)) << r.name;
        EXPECT_EQ(s->HasBorder(), r.sliced) << r.name;
        int opaque = 0, soft = 0, clear = 0;
        // Alpha is the fourth byte of each pixel, so the walk starts at 3 and steps by 4.
        for (size_t i = 3; i < s->image->rgba.size(); i += 4) {
            uint8_t a = s->image->rgba[i];
            (a == 255 ? opaque : a == 0 ? clear : soft)++;
        }
        EXPECT_GT(soft, 100) << r.name << ": anti-aliased edges";
        EXPECT_GT(clear, 0) << r.name << ": a shape, not a filled square";
        // The stick base is exempt from the opaque minimum but still needs soft and clear pixels.
        // For the others the minimum is an eighth of the picture: 2048 pixels at size 128, 1152 at
        // 96.
        if (std::string(r.name) != "ui:stick_base") {
            EXPECT_GT(opaque, r.size * r.size / 8) << r.name;
        }
    }
    // The coin's middle is warm gold; tintable button faces are white.
    auto pixel = [](const SpritePtr& s, int x, int y) {
        const uint8_t* p = &s->image->rgba[(size_t(y) * size_t(s->image->width) + size_t(x)) * 4];
        return Color{p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
    };
    Color gold = pixel(SpriteLibrary::Find("icon:coin"), 40, 64);
    EXPECT_GT(gold.r, 0.9f);
    EXPECT_GT(gold.r, gold.g);
    EXPECT_LT(gold.b, 0.5f);
    Color face = pixel(SpriteLibrary::Find("ui:button"), 48, 40);
    EXPECT_GT(face.g, 0.9f);
    // Rows count from the top, so row 90 of 96 is near the bottom while row 40 above is on the
    // face. The pressed button is read at the same spot, where its face has to be lighter.
    Color edge = pixel(SpriteLibrary::Find("ui:button"), 48, 90);
    EXPECT_LT(edge.g, 0.7f) << "the darker bottom edge";
    Color pressedEdge = pixel(SpriteLibrary::Find("ui:button_pressed"), 48, 90);
    EXPECT_GT(pressedEdge.g, 0.75f) << "pressed, the face covers the edge";
}

TEST(SpriteLibraryTest, SceneDataNamesSpritesAndUnknownNamesAreErrorsThatListTheKnownOnes) {
    core::ReadContext context;
    SpritePtr sprite;
    ASSERT_TRUE(core::Codec<SpritePtr>::Read(sprite, core::Value("icon:coin"), context));
    // Reading a name must give the very sprite the library holds, and writing it must give the
    // name back, so a scene survives a round trip.
    EXPECT_EQ(sprite, SpriteLibrary::Find("icon:coin"));
    core::WriteContext writer;
    EXPECT_EQ(core::Codec<SpritePtr>::Write(sprite, writer), core::Value("icon:coin"));
    ASSERT_TRUE(core::Codec<SpritePtr>::Read(sprite, core::Value(""), context));
    EXPECT_FALSE(sprite);
    EXPECT_FALSE(core::Codec<SpritePtr>::Read(sprite, core::Value("icon:coins"), context));
    EXPECT_THAT(context.error, ::testing::HasSubstr("unknown sprite 'icon:coins'"));
    // The comma matters: without it the text would already match inside the rejected name
    // 'icon:coins', and the list of known names would go untested.
    EXPECT_THAT(context.error, ::testing::HasSubstr("icon:coin,"));
    EXPECT_FALSE(core::Codec<SpritePtr>::Read(sprite, core::Value(3), context));

    // Game code adds its own; a second one under the same name replaces the first.
    VectorPainter p(4, 4);
    SpriteLibrary::Add(Sprite::Whole("level:panel_1", p.ToImage()));
    // The last argument divides the pixel size: 4 pixels at 2 give the native size of 2 by 2
    // checked below. That also sets the replacement apart from the first sprite.
    auto replacement = Sprite::Whole("level:panel_1", p.ToImage(), 2);
    SpriteLibrary::Add(replacement);
    EXPECT_EQ(SpriteLibrary::Find("level:panel_1"), replacement);
    EXPECT_EQ(replacement->NativeSize(), Vec2(2, 2));
}

} // namespace
} // namespace lurch::engine::ui
