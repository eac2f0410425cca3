// The installed game: `cmake --install` into a fresh prefix puts the program, its content, the
// launcher entry and the icon where a desktop looks for them, and the installed program,
// started from anywhere as a launcher starts it, plays its own content and saves in the
// user's data directory.
#include <gtest/gtest.h>

#include <stb_image.h>

#include <cstdlib>
#include <memory>
#include <set>

#include "tests/app/ProgramRun.h"

namespace lurch::testing {
namespace {

namespace fs = std::filesystem;

bool Contains(const std::string& text, const std::string& fragment) { return text.find(fragment) != std::string::npos; }

// The install runs once in SetUpTestSuite and its outcome is kept in static members, because gtest
// builds a new fixture object for each test. SetUp then checks the stored status before every
// case, so a failed install stops each test at once with the install log as the message.
class InstallTest : public ::testing::Test {
protected:
    // One install for all cases: it copies the whole content tree.
    static void SetUpTestSuite() {
        prefix = new TempDir();
        // The log sits beside "usr", not inside it, so the installed tree holds nothing that the
        // test itself put there.
        const fs::path log = prefix->Path() / "install.log";
        const std::string command = std::string("'") + LURCH_CMAKE_COMMAND + "' --install '" + LURCH_BUILD_DIR +
                                    "' --prefix '" + (prefix->Path() / "usr").string() + "' >'" + log.string() + "' 2>&1";
        // The shell sends both output streams to the log, which is read back even when the command
        // fails, since SetUp prints it in that case.
        installStatus = std::system(command.c_str());
        installLog = ReadFile(log);
    }
    static void TearDownTestSuite() {
        delete prefix;
        prefix = nullptr;
    }
    void SetUp() override { ASSERT_EQ(installStatus, 0) << installLog; }

    static fs::path Usr() { return prefix->Path() / "usr"; }

    static inline TempDir* prefix = nullptr;
    static inline int installStatus = -1;
    static inline std::string installLog;
};

TEST_F(InstallTest, TheProgramItsContentTheLauncherEntryAndTheIconGoWhereDesktopsLook) {
    const fs::path program = Usr() / "bin" / "lurchway";
    ASSERT_TRUE(fs::is_regular_file(program)) << installLog;
    EXPECT_NE(fs::status(program).permissions() & fs::perms::owner_exec, fs::perms::none);
    // Compared byte for byte with the source tree, so a stale or altered copy fails as well as a
    // missing one.
    for (const char* file : {"content/scenes/root.json", "content/scenes/scene_list.json", "content/settings/offline_settings.csv"})
        EXPECT_EQ(ReadFile(Usr() / "share" / "lurchway" / file), ReadFile(SourceDir() / file)) << file;

    const fs::path entry = Usr() / "share" / "applications" / "lurchway.desktop";
    const std::string desktop = ReadFile(entry);
    // The newline closing a fragment pins the whole value: "Exec=lurchway\n" would not match an
    // entry with arguments after the name. Categories has no newline, so further categories may
    // follow Game.
    for (const char* line : {"Type=Application\n", "Name=Lurchway\n", "Exec=lurchway\n", "Icon=lurchway\n", "Categories=Game;"})
        EXPECT_TRUE(Contains(desktop, line)) << line << " in\n" << desktop;
    // The validator is an optional tool. On a machine without it, only the line checks above
    // apply.
    if (fs::exists("/usr/bin/desktop-file-validate")) {
        const std::string command = "/usr/bin/desktop-file-validate '" + entry.string() + "' 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
    }

    // Each size drawn, not scaled: a round-cornered opaque tile with many colours in it.
    for (int size : {48, 64, 128, 256, 512}) {
        SCOPED_TRACE(size);
        const std::string square = std::to_string(size) + "x" + std::to_string(size);
        const fs::path png = Usr() / "share" / "icons" / "hicolor" / square / "apps" / "lurchway.png";
        int width = 0, height = 0, channels = 0;
        // The last argument asks for four channels whatever the file holds, so the RGBA arithmetic
        // below fits every PNG; `channels` receives the file's own count. The unique_ptr frees the
        // pixels with stbi_image_free, also when the assertion below leaves the test early.
        std::unique_ptr<unsigned char, void (*)(void*)> pixels(stbi_load(png.c_str(), &width, &height, &channels, 4),
                                                               stbi_image_free);
        ASSERT_TRUE(pixels) << png;
        EXPECT_EQ(width, size);
        EXPECT_EQ(height, size);
        // Alpha is the fourth byte of a pixel. With size 48, alpha(47, 47) reads byte (47 * 48 +
        // 47) * 4 + 3 = 9215, the last of the 9216 in the buffer.
        auto alpha = [&](int x, int y) { return pixels.get()[(size_t(y) * size_t(width) + size_t(x)) * 4 + 3]; };
        EXPECT_EQ(alpha(0, 0), 0) << "the corners are cut round";
        EXPECT_EQ(alpha(size - 1, size - 1), 0);
        EXPECT_EQ(alpha(size / 2, size / 2), 255);
        // A point near the middle of the top edge, (24, 6) at size 48: the tile has to reach
        // almost to the border, not just cover the centre.
        EXPECT_EQ(alpha(size / 2, size / 8), 255);
        std::set<std::uint32_t> colours;
        for (int i = 0; i < width * height; ++i) {
            const unsigned char* p = pixels.get() + size_t(i) * 4;
            // Each channel keeps its top four bits, so nearly equal shades count as one colour:
            // (200, 100, 50) becomes 12, 6, 3 and is stored as 0xC63. Pixels that are not fully
            // opaque are skipped, so the blended edge of the round corners can't raise the count.
            if (p[3] == 255) colours.insert((std::uint32_t(p[0] >> 4) << 8) | (std::uint32_t(p[1] >> 4) << 4) | (p[2] >> 4u));
        }
        EXPECT_GT(colours.size(), 40u);
    }
}

// Without --data-dir the save follows the XDG rules; the working directory is left alone.
TEST_F(InstallTest, TheInstalledProgramPlaysItsOwnContentFromAnywhereAndSavesInTheUsersDataDirectory) {
    struct Case {
        const char* name;
        bool xdgSet;
        bool dataDirFlag;
        // Each case picks its expected directory from the same three candidates. A plain function
        // pointer is enough because the lambdas capture nothing.
        fs::path (*saveDir)(const fs::path& home, const fs::path& xdg, const fs::path& flag);
    };
    const std::vector<Case> cases = {
        {"XDG_DATA_HOME", true, false, [](const fs::path&, const fs::path& xdg, const fs::path&) { return xdg / "lurchway"; }},
        {"no XDG_DATA_HOME", false, false,
         [](const fs::path& home, const fs::path&, const fs::path&) { return home / ".local" / "share" / "lurchway"; }},
        {"--data-dir", true, true, [](const fs::path&, const fs::path&, const fs::path& flag) { return flag; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // New directories for each case, so a save left by one case can't satisfy the next.
        TempDir home, xdg, elsewhere, flag;
        ProgramStart start;
        start.binary = Usr() / "bin" / "lurchway";
        start.workingDir = elsewhere.Path();
        start.env = {{"HOME", home.Path().string()}, {"XDG_DATA_HOME", c.xdgSet ? xdg.Path().string() : ""}};
        start.args = {"--headless", "--seconds", "3", "--seed", "1"};
        // XDG_DATA_HOME is also set in this case, which shows that the flag wins over it.
        if (c.dataDirFlag) start.args.insert(start.args.end(), {"--data-dir", flag.Path().string()});
        ProgramResult run = RunProgram(start);
        ASSERT_TRUE(run.Exited(0)) << run.Describe();
        // The full path of the root scene under the prefix is looked for, since the source tree
        // has a scene with the same relative path.
        EXPECT_TRUE(Contains(run.err, "Running " + (Usr() / "share" / "lurchway" / "content" / "scenes" / "root.json").string()))
            << "the installed content, not the source tree's:\n"
            << run.err;
        EXPECT_FALSE(Contains(run.err, "[error]")) << run.err;
        const fs::path save = c.saveDir(home.Path(), xdg.Path(), flag.Path()) / "save.db";
        EXPECT_TRUE(fs::is_regular_file(save)) << save << "\n" << run.err;
        EXPECT_TRUE(Contains(run.err, "Save file " + save.string())) << run.err;
        // The program was started in this directory, so anything written relative to the working
        // directory would show up here.
        EXPECT_TRUE(fs::is_empty(elsewhere.Path()));
    }
}

} // namespace
} // namespace lurch::testing
