// The menu fixture in the real program, off-screen: the offline level list arrives, the level
// list opens over the street, and nothing is complained about (4 s: under load the first
// frames are slow and the panel may still be sliding at 2). Skipped where no GL context
// can be made.
#include <gtest/gtest.h>

#include <stb_image.h>

#include <array>
#include <memory>

#include "engine/storage/KeyValueStore.h"
#include "tests/app/ProgramRun.h"

namespace lurch::testing {
namespace {

constexpr const char* SCENE = "tests/game/ui/fixtures/main_menu_app.json";

TEST(MainMenuRun, ThePhoneScreenShowsTheLevelListWithoutComplaint) {
    TempDir data;
    {
        engine::storage::OpenResult save = engine::storage::KeyValueStore::Open(data.Path());
        save.store->SetInt("coins", 1250);
        save.store->SetInt("level_record_1", 3);
        ASSERT_TRUE(save.store->Flush().Ok());
    }
    const std::filesystem::path shot = data.Path() / "menu.png";
    ProgramStart start{{"--scene", SCENE, "--screenshot", shot.string(), "--seconds", "4", "--width", "1080", "--height",
                        "2340", "--data-dir", data.Path().string()},
                       {{"SDL_VIDEODRIVER", "offscreen"}},
                       std::nullopt,
                       std::nullopt};
    ProgramResult run = RunProgram(start);
    if (run.Exited(3)) GTEST_SKIP() << "no off-screen GL here:\n" << run.err;
    ASSERT_TRUE(run.Exited(0)) << run.Describe();
    EXPECT_EQ(run.err.find("[error]"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("[warning]"), std::string::npos) << run.err;

    int width = 0, height = 0, channels = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> pixels(stbi_load(shot.c_str(), &width, &height, &channels, 4),
                                                           stbi_image_free);
    ASSERT_TRUE(pixels) << shot;
    ASSERT_EQ(width, 1080);
    ASSERT_EQ(height, 2340);
    auto at = [&](int x, int y) {
        const unsigned char* p = pixels.get() + (size_t(y) * size_t(width) + size_t(x)) * 4;
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    // Beside the heading, the cream face of the slid-in panel.
    std::array<int, 3> panel = at(1000, 290);
    EXPECT_GT(panel[0], 230);
    EXPECT_GT(panel[1], 215);
    EXPECT_GT(panel[2], 180);
}

} // namespace
} // namespace lurch::testing
