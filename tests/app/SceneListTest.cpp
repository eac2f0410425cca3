// The scene list: the shipped one names the root scene first and every location, and a broken
// list is refused with the file and the entry at fault.
#include <gtest/gtest.h>

#include <fstream>

#include "app/SceneList.h"
#include "engine/core/ContentRoot.h"
#include "tests/support/TempDir.h"

namespace lurch::testing {
namespace {

class SceneListTest : public ::testing::Test {
protected:
    // ContentRoot::Set is static, so the chosen root outlives the test that set it. Without this
    // step a later test would resolve its paths against this test's tree.
    void TearDown() override { engine::core::ContentRoot::Set(std::filesystem::current_path()); }
    void Write(const std::string& file, const std::string& text) {
        // An ofstream does not create folders. Without them the open would fail and the text would
        // be dropped with no error.
        std::filesystem::create_directories((tree.Path() / file).parent_path());
        std::ofstream(tree.Path() / file) << text;
    }
    TempDir tree;
};

TEST_F(SceneListTest, TheShippedListStartsWithTheRootSceneAndNamesEveryLocation) {
    engine::core::ContentRoot::Set(LURCH_SOURCE_DIR);
    app::SceneListResult list = app::SceneList::Read();
    ASSERT_TRUE(list.Ok()) << list.error;
    ASSERT_EQ(list.scenes.size(), 4u);
    EXPECT_EQ(list.scenes[0].filename(), "root.json");
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(list.scenes[size_t(i)].filename(), "location_" + std::to_string(i) + ".json");
}

TEST_F(SceneListTest, ABrokenListNamesTheFileAndTheEntry) {
    engine::core::ContentRoot::Set(tree.Path());
    Write("content/scenes/root.json", "{}");
    // The brackets balance, so the text is well-formed JSON and its depth is what gets refused.
    // The string has to outlive the table below, which keeps its c_str() pointer.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"not json", "malformed JSON"},
        {"[1, 2]", "not a JSON object"},
        {deep.c_str(), "JSON nested deeper than 1024 levels"},
        {R"({"scenes": []})", "non-empty list"},
        {R"({"scenes": ["content/scenes/root.json", 3]})", "scenes[1] is not a file name"},
        {R"({"scenes": ["content/scenes/root.json", "content/scenes/gone.json"]})", "scenes[1]: no scene file"},
        {R"({"scenes": ["../outside.json"]})", "scenes[0]: path '../outside.json' leaves the content root"},
    };
    for (const auto& c : cases) {
        // Opening the file again truncates it, so no text is left over from the previous case. The
        // root.json written above stays in place, which is why entry 0 passes and the error points
        // at scenes[1].
        Write(app::SceneList::DEFAULT_PATH, c.text);
        app::SceneListResult list = app::SceneList::Read();
        EXPECT_FALSE(list.Ok()) << c.text;
        EXPECT_NE(list.error.find("scene_list.json"), std::string::npos) << list.error;
        EXPECT_NE(list.error.find(c.expected), std::string::npos) << list.error;
    }
}

} // namespace
} // namespace lurch::testing
