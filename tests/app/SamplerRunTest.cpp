// The sampler scene as a player starts it: a screenshot with no X server and no sound card,
// and a headless run, both without a single complaint in the log.
#include <gtest/gtest.h>

#include <stb_image.h>

#include <array>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <vector>

#include "tests/app/ProgramRun.h"

namespace lurch::testing {
namespace {

constexpr const char* SAMPLER = "content/scenes/sampler.json";

// A decoded image that owns its pixels, stored as four bytes each whatever the file held. The
// deleter is stb_image's own, since that library allocated the memory.
struct Png {
    int width = 0, height = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> pixels{nullptr, stbi_image_free};
    // Rows follow each other without padding, so in an image 1280 wide the pixel (1230, 400)
    // starts at byte (400 * 1280 + 1230) * 4 = 2052920. Alpha is left out. The position is not
    // checked, so callers must stay inside the image and have pixels loaded.
    std::array<int, 3> At(int x, int y) const {
        const unsigned char* p = pixels.get() + (size_t(y) * size_t(width) + size_t(x)) * 4;
        return {p[0], p[1], p[2]};
    }
};

// A file that can't be decoded leaves pixels null, which callers assert on before they look at a
// pixel.
Png Load(const std::filesystem::path& file) {
    Png png;
    int channels = 0;
    // The final 4 asks for RGBA even if the file has fewer channels; At relies on that. The file's
    // own channel count goes into channels and is not used.
    png.pixels.reset(stbi_load(file.c_str(), &png.width, &png.height, &channels, 4));
    return png;
}

bool Complains(const std::string& log) { return log.find("[error]") != std::string::npos || log.find("[warning]") != std::string::npos; }

TEST(SamplerRun, ScreenshotWithoutADisplayOrSoundCardShowsTheCornerAndItsPanel) {
    TempDir data;
    const std::filesystem::path shot = data.Path() / "sampler.png";
    ProgramStart start{{"--scene", SAMPLER, "--screenshot", shot.string(), "--seconds", "2.5", "--data-dir", data.Path().string()},
                       {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"SDL_VIDEODRIVER", ""}, {"SDL_AUDIODRIVER", ""}},
                       std::nullopt,
                       std::nullopt};
    ProgramResult run = RunProgram(start);
    // Exit status 3 means no picture could be drawn on this machine, which skips the test instead
    // of failing it.
    if (run.Exited(3)) GTEST_SKIP() << "no off-screen GL here:\n" << run.err;
    ASSERT_TRUE(run.Exited(0)) << run.Describe();
    EXPECT_FALSE(Complains(run.err)) << run.err;

    Png png = Load(shot);
    ASSERT_TRUE(png.pixels) << shot;
    // The points sampled below are fixed pixel positions, so they mean something only at this
    // exact size.
    ASSERT_EQ(png.width, 1280);
    ASSERT_EQ(png.height, 720);
    // The level panel has slid in at the right: its cream face, not the street behind it.
    std::array<int, 3> panel = png.At(1230, 400);
    EXPECT_GT(panel[0], 220);
    EXPECT_GT(panel[1], 200);
    // The sky at the end of the street is warm; the asphalt in front is dark grey.
    std::array<int, 3> horizon = png.At(660, 200), road = png.At(640, 600);
    EXPECT_GT(horizon[0], horizon[2] + 20) << "a late-afternoon horizon";
    EXPECT_LT(road[0], 110);
    // Red and blue close together make the dark colour a grey and not a dark tint.
    EXPECT_LT(std::abs(road[0] - road[2]), 30);
}

// The title's pixels, to tell fonts apart.
std::vector<unsigned char> TitleRegion(const Png& png) {
    std::vector<unsigned char> out;
    // Takes the red byte of 70 rows of 392 pixels, 27440 values in all. One channel is enough to
    // compare letter shapes. The image must be at least 420 by 154.
    for (int y = 84; y < 154; ++y)
        for (int x = 28; x < 420; ++x) out.push_back(png.pixels.get()[(size_t(y) * size_t(png.width) + size_t(x)) * 4]);
    return out;
}

TEST(SamplerRun, TheUiFontComesFromTheFlagOrTheVariableAndAnUnreadableOneKeepsTheDefault) {
    struct Case {
        std::vector<std::string> extraArgs;
        std::map<std::string, std::string> env;
    };
    // The regular face with its outlines' table pointing past the end of the file.
    TempDir fonts;
    const std::string damaged = (fonts.Path() / "damaged.ttf").string();
    {
        std::ifstream in("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), {});
        // A TrueType file starts with a 12-byte header followed by 16-byte table records: tag,
        // checksum, offset and length, four bytes each. Byte 8 of the "glyf" record is therefore
        // its offset. The loop stops at the end of the data or after 64 records. The replacement's
        // length is given because its last byte is zero, which would otherwise end the string
        // early.
        for (size_t record = 12; record + 16 <= bytes.size() && record < 12 + 16 * 64; record += 16)
            if (bytes.compare(record, 4, "glyf") == 0) bytes.replace(record + 8, 4, "\x7f\xff\xff\x00", 4);
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before any program opens it.
        std::ofstream(damaged, std::ios::binary) << bytes;
    }
    // The order matters, as the comparisons at the end use the index: 0 is the default font, 1 a
    // good font from the flag, 2 a missing one from the variable, 3 the damaged one.
    const Case cases[] = {
        {{}, {}},
        {{"--font", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"}, {}},
        {{}, {{"LURCHWAY_FONT", "/no/such/font.ttf"}}},
        {{"--font", damaged}, {}},
    };
    std::vector<std::vector<unsigned char>> titles;
    for (const Case& c : cases) {
        TempDir data;
        const std::filesystem::path shot = data.Path() / "shot.png";
        ProgramStart start{{"--scene", SAMPLER, "--screenshot", shot.string(), "--frames", "3", "--data-dir", data.Path().string()},
                           c.env, std::nullopt, std::nullopt};
        // Set after the case's own environment has been copied in, so it applies to every case.
        start.env["SDL_VIDEODRIVER"] = "offscreen";
        start.args.insert(start.args.end(), c.extraArgs.begin(), c.extraArgs.end());
        ProgramResult run = RunProgram(start);
        if (run.Exited(3)) GTEST_SKIP() << "no off-screen GL here:\n" << run.err;
        ASSERT_TRUE(run.Exited(0)) << run.Describe();
        Png png = Load(shot);
        ASSERT_TRUE(png.pixels);
        titles.push_back(TitleRegion(png));
        // The picture is the same as the default here, so only this message shows that the
        // variable was read at all.
        if (c.env.count("LURCHWAY_FONT")) {
            EXPECT_NE(run.err.find("Font /no/such/font.ttf is not a readable file"), std::string::npos) << run.err;
        }
        // The size is checked first because the cases without a flag have no second argument.
        if (c.extraArgs.size() == 2 && c.extraArgs[1] == damaged) {
            EXPECT_NE(run.err.find("UI font '" + damaged + "' has table 'glyf'"), std::string::npos) << run.err;
            EXPECT_NE(run.err.find("Font " + damaged + " cannot be used; using"), std::string::npos) << run.err;
        }
    }
    EXPECT_NE(titles[0], titles[1]) << "the regular face draws the title differently from the bold default";
    EXPECT_EQ(titles[0], titles[2]) << "an unreadable font leaves the default in place";
    EXPECT_EQ(titles[0], titles[3]) << "so does a damaged one";
}

// The colour-vision check: the same frame, drained to grey or seen without green cones.
TEST(SamplerRun, TheScreenshotFilterShowsTheFrameInGreyscaleOrAsADeuteranopeSeesIt) {
    std::map<std::string, Png> shots;
    TempDir data;
    // All three runs stop after the same number of frames, so their pictures show the same moment
    // and can be compared pixel by pixel.
    for (const char* filter : {"normal", "greyscale", "deuteranopia"}) {
        const std::filesystem::path shot = data.Path() / (std::string(filter) + ".png");
        ProgramStart start{{"--scene", SAMPLER, "--screenshot", shot.string(), "--screenshot-filter", filter, "--frames",
                            "3", "--data-dir", data.Path().string()},
                           {{"SDL_VIDEODRIVER", "offscreen"}, {"SDL_AUDIODRIVER", "dummy"}},
                           std::nullopt,
                           std::nullopt};
        ProgramResult run = RunProgram(start);
        if (run.Exited(3)) GTEST_SKIP() << "no off-screen GL here:\n" << run.err;
        ASSERT_TRUE(run.Exited(0)) << run.Describe();
        shots[filter] = Load(shot);
        ASSERT_TRUE(shots[filter].pixels) << shot;
    }
    const Png &normal = shots["normal"], &grey = shots["greyscale"], &deut = shots["deuteranopia"];
    int coloured = 0, changed = 0;
    // Looks at every seventh pixel both ways; for 1280 by 720 that is 183 * 103 = 18849 samples.
    for (int y = 0; y < normal.height; y += 7)
        for (int x = 0; x < normal.width; x += 7) {
            const auto g = grey.At(x, y), n = normal.At(x, y), d = deut.At(x, y);
            ASSERT_TRUE(g[0] == g[1] && g[1] == g[2]) << x << "," << y;
            // Each comparison adds 0 or 1. A sample counts as coloured when its three channels are
            // not all equal, and as changed when the deuteranopia picture differs from the normal
            // one.
            coloured += n[0] != n[1] || n[1] != n[2];
            changed += n != d;
        }
    EXPECT_GT(coloured, 1000) << "the street has colours to lose";
    EXPECT_GT(changed, coloured / 2);
    // Lightness survives: the warm sky stays lighter than the asphalt.
    EXPECT_GT(grey.At(660, 200)[0], grey.At(640, 600)[0] + 40);
    // Adds red and green and leaves blue out. The margin of 80 over two channels matches the 40
    // asked of the single grey one above.
    EXPECT_GT(deut.At(660, 200)[0] + deut.At(660, 200)[1], deut.At(640, 600)[0] + deut.At(640, 600)[1] + 80);
}

// A headless run draws nothing, so unlike the other cases there is no skip for a missing display.
TEST(SamplerRun, RunsHeadlessForSecondsWithoutComplaint) {
    TempDir data;
    ProgramResult run = RunProgram({"--headless", "--scene", SAMPLER, "--seconds", "4", "--data-dir", data.Path().string()});
    ASSERT_TRUE(run.Exited(0)) << run.Describe();
    EXPECT_FALSE(Complains(run.err)) << run.err;
}

} // namespace
} // namespace lurch::testing
