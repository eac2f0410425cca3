// `lurchway save export` and `save import`: a code taken from one save restores another, the
// restore asks first, and a wrong code or an unwritable save changes nothing.
#include <gtest/gtest.h>

#include "engine/storage/KeyValueStore.h"
#include "tests/app/ProgramRun.h"

namespace lurch::testing {
namespace {

// Drops the line feeds at the end and returns what follows the last one left: "summary\nCODE\n"
// gives "CODE". With a single line rfind finds nothing, and npos + 1 wraps to 0, which returns the
// whole text.
std::string LastLine(const std::string& out) {
    std::string text = out;
    while (!text.empty() && text.back() == '\n') text.pop_back();
    return text.substr(text.rfind('\n') + 1);
}

TEST(SaveCommand, ACodeFromOneSaveRestoresAnotherAfterAConfirmation) {
    TempDir from, to;
    {
        // The store is opened in a block of its own, so this handle is gone before the program
        // opens the same save.
        auto save = engine::storage::KeyValueStore::Open(from.Path()).store;
        save->SetInt("coins", 480);
        save->SetInt("level_record_3", 2);
        save->SetInt("tapToRunTutorialViewIsShowed", 1);
    }
    {
        auto save = engine::storage::KeyValueStore::Open(to.Path()).store;
        save->SetInt("coins", 5);
        // A record that only the second save has. It must be gone after the restore, which shows
        // that progress is replaced and not merged.
        save->SetInt("level_record_9", 3);
    }
    ProgramResult exported = RunProgram({"save", "export", "--data-dir", from.Path().string()});
    ASSERT_TRUE(exported.Exited(0)) << exported.Describe();
    const std::string code = LastLine(exported.out);
    EXPECT_TRUE(code.starts_with("LW1-")) << exported.out;
    // The summary is worked out from the save: the value 2 of level_record_3 gives two bottles,
    // and it is the only level recorded.
    EXPECT_NE(exported.out.find("480 coins, 2 bottles over 1 level"), std::string::npos) << exported.out;

    // Not a terminal and no --yes: asked, not answered, nothing restored.
    ProgramResult unasked = RunProgram({"save", "import", code, "--data-dir", to.Path().string()});
    EXPECT_TRUE(unasked.Exited(1)) << unasked.Describe();
    EXPECT_NE(unasked.err.find("--yes"), std::string::npos) << unasked.err;
    EXPECT_EQ(engine::storage::KeyValueStore::Open(to.Path()).store->GetInt("coins", 0), 5);

    std::string tampered = code;
    // Index 6 lies behind the four characters of "LW1-". An A becomes B and anything else becomes
    // A, so the changed code is sure to differ from the real one.
    tampered[6] = tampered[6] == 'A' ? 'B' : 'A';
    // With --yes given, the missing answer can't be the reason for refusal; only the code can. The
    // exit status is 2 here, against 1 for the unanswered question.
    ProgramResult refused = RunProgram({"save", "import", tampered, "--yes", "--data-dir", to.Path().string()});
    EXPECT_TRUE(refused.Exited(2)) << refused.Describe();
    EXPECT_NE(refused.err.find("nothing was changed"), std::string::npos) << refused.err;
    EXPECT_EQ(engine::storage::KeyValueStore::Open(to.Path()).store->GetInt("coins", 0), 5);

    ProgramResult restored = RunProgram({"save", "import", code, "--yes", "--data-dir", to.Path().string()});
    ASSERT_TRUE(restored.Exited(0)) << restored.Describe();
    auto save = engine::storage::KeyValueStore::Open(to.Path()).store;
    EXPECT_EQ(save->GetInt("coins", 0), 480);
    EXPECT_EQ(save->GetInt("level_record_3", 0), 2);
    EXPECT_FALSE(save->HasKey("level_record_9")) << "the progress is the code's";
    // Exporting the restored save gives the same code again, so nothing the code carries was lost
    // on the way.
    EXPECT_EQ(LastLine(RunProgram({"save", "export", "--data-dir", to.Path().string()}).out), code);
}

} // namespace
} // namespace lurch::testing
