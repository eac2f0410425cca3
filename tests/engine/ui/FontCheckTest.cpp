// Damaged fonts: each is refused with what is wrong before stb_truetype reads it, and the
// glyph questions of a good font stay inside the font.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/Font.h"
#include "engine/ui/FontCheck.h"
#include "tests/support/TempDir.h"

namespace lurch::engine::ui::test {
namespace {

using Bytes = std::vector<unsigned char>;
using ::testing::HasSubstr;

Bytes ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

uint32_t Get(const Bytes& b, size_t at, int width) {
    uint32_t v = 0;
    for (int i = 0; i < width; ++i) v = v << 8 | b.at(at + size_t(i));
    return v;
}

void Put(Bytes& b, size_t at, int width, uint32_t v) {
    for (int i = width - 1; i >= 0; --i, v >>= 8) b.at(at + size_t(i)) = uint8_t(v);
}

// Position of the table record of `tag` in the directory.
size_t Record(const Bytes& b, const char* tag) {
    for (size_t i = 0, n = Get(b, 4, 2); i < n; ++i)
        if (std::equal(tag, tag + 4, b.begin() + long(12 + 16 * i))) return 12 + 16 * i;
    ADD_FAILURE() << "no table " << tag;
    return 0;
}

size_t TableAt(const Bytes& b, const char* tag) { return Get(b, Record(b, tag) + 8, 4); }

// Where glyph `g`'s outline starts in the file (the font uses long offsets).
size_t GlyphAt(const Bytes& b, uint32_t g) { return TableAt(b, "glyf") + Get(b, TableAt(b, "loca") + 4 * g, 4); }

uint32_t FirstComposite(const Bytes& b) {
    for (uint32_t g = 0;; ++g)
        if (Get(b, TableAt(b, "loca") + 4 * g, 4) != Get(b, TableAt(b, "loca") + 4 * g + 4, 4) &&
            int16_t(Get(b, GlyphAt(b, g), 2)) < 0)
            return g;
}

// The Unicode map stb_truetype picks is the last one; hide the full (format 12) records so it
// picks the format 4 map.
size_t UseFormat4(Bytes& b) {
    size_t cmap = TableAt(b, "cmap"), chosen = 0;
    for (size_t i = 0, n = Get(b, cmap + 2, 2); i < n; ++i) {
        size_t record = cmap + 4 + 8 * i;
        if (Get(b, cmap + Get(b, record + 4, 4), 2) == 12) Put(b, record, 2, 7); // no platform stb reads
        else if (Get(b, record, 2) == 3) chosen = cmap + Get(b, record + 4, 4);
    }
    return chosen;
}

const std::string BOLD = Font::DEBIAN_DEFAULT;

TEST(FontCheckTest, InstalledFontsPassAndAnswerInsideTheirGlyphs) {
    int checked = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(BOLD).parent_path())) {
        if (entry.path().extension() != ".ttf") continue;
        SCOPED_TRACE(entry.path().string());
        std::string why;
        auto font = Font::FromBytes(entry.path().string(), ReadFile(entry.path()), why);
        ASSERT_TRUE(font) << why;
        EXPECT_NE(font->GlyphIndex(U'A'), 0);
        EXPECT_GT(font->Advance(font->GlyphIndex(U'A'), 40), 0);
        ++checked;
    }
    EXPECT_GT(checked, 0);

    // A map entry past the font's glyph count reads as the missing glyph, never past hmtx.
    Bytes few = ReadFile(BOLD);
    Put(few, TableAt(few, "maxp") + 4, 2, 40);
    std::string why;
    auto font = Font::FromBytes("few", few, why);
    ASSERT_TRUE(font) << why;
    EXPECT_EQ(font->GlyphIndex(U'z'), 0);
    EXPECT_EQ(font->GlyphIndex(char32_t(0x80000000)), 0);
    EXPECT_EQ(font->Advance(5000, 40), 0);
    EXPECT_EQ(font->Kerning(5000, 3, 40), 0);
    EXPECT_TRUE(font->Rasterize(-1, 40).alpha.empty());
}

TEST(FontCheckTest, DamagedFontsAreRefusedWithWhatIsWrong) {
    const Bytes good = ReadFile(BOLD);
    struct Damage {
        const char* what;
        std::function<void(Bytes&)> apply;
        const char* expected;
    };
    const std::vector<Damage> damages = {
        {"a table past the file", [](Bytes& b) { Put(b, Record(b, "glyf") + 8, 4, 0x7fffff00); },
         "has table 'glyf' (offset 2147483392, length 522040) running past the end of the file"},
        {"a cut-off file", [](Bytes& b) { b.resize(b.size() / 2); }, "running past the end of the file"},
        {"a directory past the file", [](Bytes& b) { Put(b, 4, 2, 0xffff); },
         "has its table directory (65535 tables) running past the end of the file"},
        {"a missing table", [](Bytes& b) { b[Record(b, "hmtx")] = 'x'; }, "has no 'hmtx' table"},
        {"a glyph past its table", [](Bytes& b) { Put(b, TableAt(b, "loca") + 4 * 36, 4, 600000); },
         "has table 'glyf' too short for its outline (needs 600000 bytes, has 522040) (glyph 35)"},
        {"a glyph ending before it starts",
         [](Bytes& b) { Put(b, TableAt(b, "loca") + 4 * 36, 4, Get(b, TableAt(b, "loca") + 4 * 35, 4) - 2); },
         "has an outline that ends before it starts (glyph 35)"},
        {"a composite made of itself",
         [](Bytes& b) {
             uint32_t g = FirstComposite(b);
             Put(b, GlyphAt(b, g) + 12, 2, g);
         },
         "containing itself"},
        {"a component placed by points", [](Bytes& b) { b[GlyphAt(b, FirstComposite(b)) + 11] &= uint8_t(~2); },
         "places a component by matching points"},
        {"a component placed beyond 16-bit coordinates", // found by fuzz_font
         [](Bytes& b) {
             size_t at = GlyphAt(b, FirstComposite(b)) + 10;
             Put(b, at, 2, Get(b, at, 2) | 1); // offsets as words: the glyph index, then dx
             Put(b, at + 4, 2, 32000);
         },
         "placing a component outside the coordinate range"},
        {"points past the outline", [](Bytes& b) {
             size_t g = GlyphAt(b, 36);
             Put(b, g + 10 + 2 * (Get(b, g, 2) - 1), 2, 60000); // the last contour ends at point 60000
         },
         "too short for its point flags"},
        {"an unread map format", [](Bytes& b) { Put(b, UseFormat4(b), 2, 2); }, "uses character map format 2"},
        {"map search fields that leave the map", [](Bytes& b) { Put(b, UseFormat4(b) + 12, 2, 0xfffe); },
         "has character map search fields that do not fit"},
        {"a glyph range past the map", [](Bytes& b) {
             size_t map = UseFormat4(b), segments = Get(b, map + 6, 2) / 2;
             Put(b, map + 16 + 6 * segments, 2, 0xfff0); // the first segment's glyph array
         },
         "too short for its glyph index array"},
        {"no units per em", [](Bytes& b) { Put(b, TableAt(b, "head") + 18, 2, 0); }, "has units per em out of range (0)"},
        {"an unknown offset format", [](Bytes& b) { Put(b, TableAt(b, "head") + 50, 2, 7); }, "unknown glyph offset format (7)"},
        {"no long metrics", [](Bytes& b) { Put(b, TableAt(b, "hhea") + 34, 2, 0); }, "has no horizontal metrics"},
        {"more glyphs than offsets", [](Bytes& b) { Put(b, TableAt(b, "maxp") + 4, 2, 0xffff); },
         "too short for its metrics"},
        {"kerning pairs past the table", [](Bytes& b) { Put(b, TableAt(b, "kern") + 10, 2, 0xffff); },
         "has table 'kern' too short for its kerning pairs"},
        {"a lookup list past the table", [](Bytes& b) { Put(b, TableAt(b, "GPOS") + 8, 2, 0xffff); },
         "has table 'GPOS' too short for its lookup list"},
        {"not a font", [](Bytes& b) { Put(b, 0, 4, 0x41424344); }, "is not a TrueType font"},
        {"CFF outlines", [](Bytes& b) { Put(b, 0, 4, 0x4f54544f); }, "has CFF outlines, which are not read"},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.what);
        Bytes bytes = good;
        d.apply(bytes);
        std::string why;
        EXPECT_EQ(Font::FromBytes("damaged", bytes, why), nullptr);
        EXPECT_THAT(why, HasSubstr(d.expected));
    }
}

// Found by fuzz_font: a glyph box that ends at the baseline under an outline that rises above
// it stopped stb_truetype's rasteriser on an assertion. The bitmap now holds the outline.
TEST(FontCheckTest, AnOutlineOutsideItsStatedBoxStillRasterisesWhole) {
    Bytes bytes = ReadFile(BOLD);
    std::string why;
    auto good = Font::FromBytes("good", bytes, why);
    ASSERT_TRUE(good) << why;
    const int glyph = good->GlyphIndex(U'A');
    size_t at = GlyphAt(bytes, uint32_t(glyph));
    Put(bytes, at + 4, 2, uint16_t(-100)); // yMin
    Put(bytes, at + 8, 2, 0);              // yMax: the outline stands above it
    auto lying = Font::FromBytes("lying", bytes, why);
    ASSERT_TRUE(lying) << why;
    Font::Bitmap expected = good->Rasterize(glyph, 40), bitmap = lying->Rasterize(glyph, 40);
    EXPECT_EQ(bitmap.top, expected.top);
    EXPECT_EQ(bitmap.left, expected.left);
    EXPECT_EQ(bitmap.width, expected.width);
    EXPECT_GE(bitmap.height, expected.height);
    EXPECT_EQ(std::vector<uint8_t>(bitmap.alpha.begin(), bitmap.alpha.begin() + long(expected.alpha.size())), expected.alpha);
}

// What fuzz_font found (kept in its seed corpus): each font loads or is refused, and every
// glyph of those that load rasterises at the sizes the atlas uses. A float round-off in
// stb_truetype's rasteriser used to end the program on one of them.
TEST(FontCheckTest, FontsTheFuzzerFoundLoadOrAreRefusedAndRasterise) {
    int found = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(LURCH_SOURCE_DIR) / "fuzz/corpus/fuzz_font")) {
        if (entry.path().filename().string().rfind("found_", 0) != 0) continue;
        SCOPED_TRACE(entry.path().filename().string());
        ++found;
        std::string why;
        auto font = Font::FromBytes("found", ReadFile(entry.path()), why);
        if (!font) {
            EXPECT_FALSE(why.empty());
            continue;
        }
        for (int glyph = 0; glyph < 64; ++glyph)
            for (float size : {12.0f, 24.0f, 48.0f, 96.0f}) {
                Font::Bitmap bitmap = font->Rasterize(glyph, size);
                EXPECT_EQ(bitmap.alpha.size(), bitmap.width > 0 && bitmap.height > 0 ? size_t(bitmap.width * bitmap.height) : 0u);
            }
    }
    EXPECT_GE(found, 3);
}

TEST(FontCheckTest, ADamagedFileIsNamedInTheLogOnce) {
    testing::TempDir dir;
    Bytes bytes = ReadFile(BOLD);
    Put(bytes, Record(bytes, "loca") + 8, 4, uint32_t(bytes.size()) - 4);
    const std::string file = (dir.Path() / "damaged.ttf").string();
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), long(bytes.size()));
    core::LogCapture log;
    EXPECT_EQ(Font::Load(file), nullptr);
    EXPECT_EQ(Font::Load(file), nullptr);
    auto errors = log.Messages(core::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], HasSubstr("UI font '" + file + "' has table 'loca'"));
}

} // namespace
} // namespace lurch::engine::ui::test
