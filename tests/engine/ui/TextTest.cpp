// Text: line breaks, wrapping and alignment of the glyphs, the outline and shadow passes, the
// shared atlas, and what happens without a usable font.
#include <fstream>

#include <gmock/gmock.h>

#include "engine/core/ContentRoot.h"
#include "engine/core/Log.h"
#include "engine/ui/Font.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "tests/engine/ui/UiTestSupport.h"
#include "tests/support/TempDir.h"

namespace lurch::engine::ui::test {
namespace {

constexpr float EPS = 1e-3f;

// Reports the path when the font is missing but still returns the null pointer, so each caller has
// to assert on it before using it. A fatal assertion cannot be used in a function that returns a
// value.
std::shared_ptr<const Font> DefaultFont() {
    auto font = Font::Default();
    EXPECT_TRUE(font) << "the tests need " << Font::DefaultPath();
    return font;
}

// The pen position after the glyph, not the edge of its ink; line widths and right alignment are
// measured with it.
float EndOf(const Font& f, const PlacedGlyph& g, float size) { return g.pen.x + f.Advance(g.glyph, size); }

TEST(TextLayoutTest, LineBreaksPutLinesOneLineHeightApartAndAlignmentPlacesEachLine) {
    auto font = DefaultFont();
    ASSERT_TRUE(font);
    const float size = 40;
    // Glyph indices used below: 0 and 1 are "Go", 2 to 5 "home", 6 to 8 "now". That makes 9, with
    // the space and the line break left out.
    std::u32string text = TextLayout::Decode("Go\nhome now");
    Rect rect{100, 100, 600, 300};
    float lineHeight = font->Ascent(size) - font->Descent(size) + font->LineGap(size);
    // One anchor from each row and column, so the three cases cover top, middle and bottom as well
    // as left, centre and right.
    for (TextAnchor anchor : {TextAnchor::UpperLeft, TextAnchor::MiddleCenter, TextAnchor::LowerRight}) {
        std::vector<PlacedGlyph> glyphs;
        TextLayout::Place(*font, text, {size, 1, anchor, true}, rect, glyphs);
        ASSERT_EQ(glyphs.size(), 9u) << "spaces get no glyph";
        EXPECT_NEAR(glyphs[0].pen.y, glyphs[1].pen.y, EPS);
        EXPECT_NEAR(glyphs[1].pen.y - glyphs[2].pen.y, lineHeight, EPS) << "second line one line lower";
        float first = EndOf(*font, glyphs[1], size) - glyphs[0].pen.x;
        float second = EndOf(*font, glyphs[8], size) - glyphs[2].pen.x;
        // Two lines hold one gap between them and none after the last, so the second line adds
        // only ascent minus descent.
        float block = lineHeight + font->Ascent(size) - font->Descent(size);
        switch (anchor) {
        case TextAnchor::UpperLeft:
            EXPECT_NEAR(glyphs[0].pen.x, rect.x, EPS);
            EXPECT_NEAR(glyphs[2].pen.x, rect.x, EPS);
            EXPECT_NEAR(glyphs[0].pen.y, rect.YMax() - font->Ascent(size), EPS);
            break;
        case TextAnchor::MiddleCenter:
            EXPECT_NEAR(glyphs[0].pen.x, rect.Center().x - first / 2, EPS);
            EXPECT_NEAR(glyphs[2].pen.x, rect.Center().x - second / 2, EPS);
            // Y runs up here: the block's top is half its height above the centre, and the first
            // baseline lies one ascent below that.
            EXPECT_NEAR(glyphs[0].pen.y, rect.Center().y + block / 2 - font->Ascent(size), EPS);
            break;
        default:
            EXPECT_NEAR(EndOf(*font, glyphs[1], size), rect.XMax(), EPS);
            EXPECT_NEAR(EndOf(*font, glyphs[8], size), rect.XMax(), EPS);
            // The last baseline sits above the rectangle's bottom by the depth of the descent.
            EXPECT_NEAR(glyphs[8].pen.y, rect.y - font->Descent(size), EPS);
        }
    }
}

TEST(TextLayoutTest, WrapBreaksAtSpacesToFitAndLetsAWordTooLongForALineRunOver) {
    auto font = DefaultFont();
    ASSERT_TRUE(font);
    const float size = 40;
    std::u32string text = TextLayout::Decode("the quick brown fox jumps");
    // The width is measured from the font itself, so the breaks do not depend on its exact
    // metrics; the extra unit keeps rounding from pushing "brown" off its line.
    float width = TextLayout::PreferredWidth(*font, TextLayout::Decode("quick brown"), {size, 1, {}, false}) + 1;
    Rect rect{0, 0, width, 1000};
    std::vector<PlacedGlyph> glyphs;
    TextLayout::Place(*font, text, {size, 1, TextAnchor::UpperLeft, true}, rect, glyphs);
    std::vector<float> baselines;
    for (const PlacedGlyph& g : glyphs) {
        // A change of baseline counts as a new line, which relies on the glyphs coming out line by
        // line.
        if (baselines.empty() || std::abs(baselines.back() - g.pen.y) > EPS) baselines.push_back(g.pen.y);
        EXPECT_LE(EndOf(*font, g, size), width + EPS) << "every glyph inside the width";
    }
    EXPECT_EQ(baselines.size(), 3u) << "the quick | brown fox | jumps";
    // The same vector is passed again: Place has to replace its contents, or the first and last
    // glyph would still include the wrapped lines.
    TextLayout::Place(*font, text, {size, 1, TextAnchor::UpperLeft, false}, rect, glyphs);
    EXPECT_NEAR(glyphs.front().pen.y, glyphs.back().pen.y, EPS) << "no wrapping: one line";

    // "WASTED" in a box too narrow for it stays one word on one line, centred over the box.
    std::u32string word = TextLayout::Decode("WASTED");
    float wordWidth = TextLayout::PreferredWidth(*font, word, {size, 1, {}, false});
    Rect narrow{0, 0, wordWidth / 2, 1000};
    TextLayout::Place(*font, word, {size, 1, TextAnchor::MiddleCenter, true}, narrow, glyphs);
    ASSERT_EQ(glyphs.size(), 6u);
    EXPECT_NEAR(glyphs.front().pen.y, glyphs.back().pen.y, EPS);
    // The word sticks out evenly on both sides. If it were 200 wide, the box would be 100, its
    // centre 50, and the first pen position 50 - 100 = -50.
    EXPECT_NEAR(glyphs.front().pen.x, narrow.Center().x - wordWidth / 2, EPS);
    EXPECT_NEAR(TextLayout::PreferredHeight(*font, TextLayout::Decode("WASTED again"), {size, 1, {}, true}, narrow.width),
                font->Ascent(size) - font->Descent(size) + font->LineGap(size) + font->Ascent(size) -
                    font->Descent(size),
                EPS)
        << "two words, two lines";
}

TEST(TextLayoutTest, DecodesUtf8AndReplacesWhatIsMalformed) {
    struct Row {
        std::string in;
        std::u32string out;
    };
    // Malformed input gives one replacement character per bad byte: two for the overlong pair,
    // three for the surrogate. Decoding resumes straight after it, so the "!" behind \xFF
    // survives. A carriage return before a line break disappears. For a valid pair, C3 A9 gives
    // the bits 00011 and 101001, which join to U+00E9.
    const Row rows[] = {
        {"abc", U"abc"},
        {"caf\xC3\xA9", U"café"},
        {"\xE2\x82\xAC 1", U"€ 1"},
        {"\xF0\x9F\x8D\xBA", U"\U0001F37A"},
        {"a\r\nb", U"a\nb"},
        {"\xC3", U"\uFFFD"},            // cut short
        {"\xC0\xAF", U"\uFFFD\uFFFD"},  // overlong
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"}, // a surrogate
        {"\xFF!", U"\uFFFD!"},
    };
    for (const Row& r : rows) EXPECT_EQ(TextLayout::Decode(r.in), r.out) << r.in;
}

class TextTest : public UiFixture {
protected:
    // The screen matches the canvas's reference resolution, so the scale is 1 and canvas units
    // equal pixels in the checks below. The members, canvas included, are already built when this
    // body runs.
    TextTest() { ui.SetScreenSize(1080, 1920); }
    // Adds a label centred on the canvas. The text belongs to its scene object, so the reference
    // dies with that object.
    Text& Label(const std::string& s) {
        SceneObject& o = MakeElement("label", canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {800, 200}});
        Text& t = o.AddComponent<Text>();
        t.text = s;
        t.fontSize = 60;
        return t;
    }
    SceneObject& canvas = MakeCanvas();
    DrawList list;
};

TEST_F(TextTest, GlyphsComeFromTheSharedSingleChannelAtlasSnappedToPixels) {
    Label("WASTED");
    ui.BuildDrawList(list);
    // Six letters share one atlas image and so fit in one command, with four vertices for each
    // letter.
    ASSERT_EQ(list.commands.size(), 1u);
    const auto& atlas = GlyphAtlas::Shared().Image();
    EXPECT_EQ(list.commands[0].image, atlas);
    EXPECT_TRUE(atlas->alphaOnly);
    EXPECT_EQ(atlas->rgba.size(), size_t(atlas->width) * size_t(atlas->height)) << "one byte per pixel";
    EXPECT_EQ(list.vertices.size(), 6u * 4u);
    for (const UiVertex& v : list.vertices) {
        EXPECT_FLOAT_EQ(v.x, std::round(v.x)) << "upright text at its raster size sits on whole pixels";
        EXPECT_FLOAT_EQ(v.y, std::round(v.y));
    }
    // Each quad shows a glyph's bitmap: some of its texels are inked.
    const UiVertex& a = list.vertices[0];
    const UiVertex& c = list.vertices[2];
    int inked = 0;
    // Vertices 0 and 2 are opposite corners of the quad. Scaling their texture coordinates by the
    // atlas size gives the glyph's box in texels, and min and max make the direction of v
    // irrelevant.
    for (int y = int(std::min(a.v, c.v) * float(atlas->height)); y < int(std::max(a.v, c.v) * float(atlas->height)); ++y)
        for (int x = int(std::min(a.u, c.u) * float(atlas->width)); x < int(std::max(a.u, c.u) * float(atlas->width)); ++x)
            inked += atlas->rgba[size_t(y) * size_t(atlas->width) + size_t(x)] > 128;
    EXPECT_GT(inked, 50);
}

TEST_F(TextTest, OutlineAndShadowDrawBehindTheLettersInTheirOwnColours) {
    Text& text = Label("GO");
    text.color = {1, 1, 0.9f, 1};
    text.outline = true;
    text.outlineWidth = 4;
    text.outlineColor = {0, 0, 0, 1};
    text.shadow = true;
    text.shadowColor = {0, 0, 0, 0.5f};
    text.shadowOffset = {0, -10};
    ui.BuildDrawList(list);
    // Two letters in three passes make six quads: 0 and 1 shadow, 2 and 3 outline, 4 and 5
    // letters. Vertices 0, 8 and 16 therefore start the passes.
    ASSERT_EQ(list.vertices.size(), 3u * 2u * 4u) << "shadow, outline, letters";
    auto quadWidth = [&](size_t quad) { return list.vertices[quad * 4 + 2].x - list.vertices[quad * 4].x; };
    // The outline adds 4 on each side plus one more pixel, so the quad is about 10 wider.
    EXPECT_NEAR(quadWidth(2), quadWidth(4) + 2 * (4 + 1), 1) << "the outline grows the glyph by its width";
    EXPECT_EQ(list.vertices[0].a, 128) << "shadow first, half transparent";
    // Vertex y grows downwards, so the offset of -10 shows up as a larger y.
    EXPECT_NEAR(list.vertices[0].y - list.vertices[8].y, 10, 1) << "shadow 10 units lower";
    EXPECT_EQ(list.vertices[8].r, 0) << "then the outline";
    EXPECT_EQ(list.vertices[16].b, 230) << "the letters last";

    // Fading the text (the wasted label) fades its outline and shadow with it.
    text.color.a = 0.5f;
    ui.BuildDrawList(list);
    // The text's alpha multiplies the others: the opaque outline drops to 0.5, or 128, and the
    // shadow to 0.5 * 0.5 = 0.25, or 64.
    EXPECT_EQ(list.vertices[8].a, 128);
    EXPECT_EQ(list.vertices[0].a, 64);
}

TEST_F(TextTest, MissingOrRefusedFontIsReportedOnceAndDrawsNothing) {
    testing::TempDir dir;
    // Relative font paths are looked up under the temporary folder. The junk file's stream is a
    // temporary that closes at the end of its statement, so the text is on disk before a font is
    // loaded from it.
    core::ContentRoot::Set(dir.Path());
    { std::ofstream(dir.Path() / "junk.ttf") << "not a font at all, just words"; }
    struct Row {
        std::string font;
        std::string message;
    };
    const Row rows[] = {
        {"fonts/missing.ttf", "cannot be opened"},
        {"junk.ttf", "is not a TrueType font"},
        {"../../etc/passwd", "refused"},
    };
    for (const Row& r : rows) {
        // A fresh capture for each row, so the count of one error belongs to this font alone.
        core::LogCapture log;
        Text& text = Label("PLAY");
        text.font = r.font;
        ui.BuildDrawList(list);
        // The second build is the point: it meets the same bad font and must stay silent.
        ui.BuildDrawList(list);
        EXPECT_TRUE(list.vertices.empty()) << r.font;
        auto errors = log.Messages(core::LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u) << r.font << ": reported once, not every frame";
        EXPECT_THAT(errors[0], ::testing::HasSubstr(r.message));
        EXPECT_THAT(errors[0], ::testing::HasSubstr(r.font));
        EXPECT_EQ(text.PreferredSize(0, 0), 0);
        // Otherwise the label would stay on the canvas and be drawn again in the next row. The
        // text reference is invalid from here on.
        runtime.DestroyImmediate(&text.GetSceneObject());
    }
    core::ContentRoot::Set(std::filesystem::current_path());

    // The default font is a setting; pointing it at nothing leaves the defaulted texts blank.
    std::string previous = Font::DefaultPath();
    core::LogCapture log;
    Font::SetDefaultPath((dir.Path() / "no-such-font.ttf").string());
    Label("PLAY");
    ui.BuildDrawList(list);
    EXPECT_TRUE(list.vertices.empty());
    EXPECT_TRUE(log.Contains("no-such-font.ttf", core::LogLevel::Error));
    Font::SetDefaultPath(previous);
}

} // namespace
} // namespace lurch::engine::ui::test
