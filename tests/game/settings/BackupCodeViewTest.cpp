// The progress backup in the settings panel: the player's code shown, a typed code refused
// with a reason and nothing changed, a good one restored only after the confirmation.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Runtime.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Text.h"
#include "game/backup/ProgressBackup.h"
#include "game/settings/BackupCodeView.h"
#include "game/settings/CodeEntry.h"
#include "tests/support/TempDir.h"

namespace lurch::game::settings {
namespace {

using backup::ProgressBackup;
using engine::storage::KeyValueStore;
using engine::storage::Prefs;
using engine::storage::StoredValues;

class BackupViewTest : public ::testing::Test {
protected:
    // The store is attached and filled before the view exists, so the code shown by Show() is made
    // from these values. The objects are made in one batch so that the view has its texts and box
    // assigned before the batch ends.
    BackupViewTest() {
        Prefs::Attach(store.get());
        store->SetInt("coins", 120);
        store->SetInt("level_record_1", 3);
        store->SetString("currentSkin", "santa");
        store->SetInt("masterVolume", 40); // a setting, not progress: no code touches it
        runtime.BeginBatch();
        SceneObject& root = runtime.CreateObject("Backup");
        code = &runtime.CreateObject("Code", &root.GetTransform()).AddComponent<engine::ui::Text>();
        entry = &runtime.CreateObject("Entry", &root.GetTransform()).AddComponent<engine::ui::Text>();
        message = &runtime.CreateObject("Message", &root.GetTransform()).AddComponent<engine::ui::Text>();
        box = &runtime.CreateObject("Confirm", &root.GetTransform());
        view = &root.AddComponent<BackupCodeView>();
        view->codeText = code;
        view->entryText = entry;
        view->messageText = message;
        view->confirmBox = box;
        // The tests go on using the view and its texts after a restore, so the scene must stay as
        // it is.
        view->reloadAfterRestore = false;
        runtime.EndBatch();
        view->Show();
    }
    // Prefs was given a raw pointer to the store, so it is detached before the members are
    // destroyed.
    ~BackupViewTest() override { Prefs::Attach(nullptr); }

    // Another player's progress, as his code.
    static std::string OtherCode() {
        // A separate store, so making the code leaves the player's own values alone.
        auto other = KeyValueStore::Open("").store;
        other->SetInt("coins", 999);
        other->SetInt("level_record_2", 1);
        return ProgressBackup::Write(ProgressBackup::Collect(*other));
    }

    using SceneObject = engine::core::SceneObject;
    lurch::testing::TempDir dir;
    // Declared after the directory it opens, so it is destroyed before the directory is.
    std::unique_ptr<KeyValueStore> store = KeyValueStore::Open(dir.Path()).store;
    engine::core::Runtime runtime;
    // These pointers own nothing; the objects belong to the runtime.
    engine::ui::Text* code = nullptr;
    engine::ui::Text* entry = nullptr;
    engine::ui::Text* message = nullptr;
    SceneObject* box = nullptr;
    BackupCodeView* view = nullptr;
};

TEST_F(BackupViewTest, ThePanelShowsThePlayersOwnCodeInGroupsThatReadBack) {
    const std::string own = ProgressBackup::Write(ProgressBackup::Collect(*store));
    EXPECT_EQ(code->text, CodeEntry::Spaced(own));
    EXPECT_EQ(code->text.find('-'), std::string::npos) << "spaces, so a long code wraps between groups";
    // Reads the text just as displayed, spaces included, so a player can copy it from the screen
    // as it stands.
    const backup::ReadBackup read = ProgressBackup::Read(code->text);
    ASSERT_TRUE(read.Ok()) << read.error;
    EXPECT_EQ(read.entries, ProgressBackup::Collect(*store));
}

TEST_F(BackupViewTest, AWrongCodeSaysWhyAndChangesNothing) {
    std::string tampered = OtherCode();
    // The replacement always differs from what was there: an 'A' becomes 'B' and anything else
    // becomes 'A'.
    tampered[6] = tampered[6] == 'A' ? 'B' : 'A';
    // Four ways to be wrong: one character changed, no proper start, a start with too little
    // behind it, and a real code cut off after 20 characters.
    const std::string cases[] = {tampered, "HELLO", "LW1-ZZZZZ", OtherCode().substr(0, 20)};
    const StoredValues before = store->Values();
    for (const std::string& typed : cases) {
        SCOPED_TRACE(typed);
        // Each case starts from an empty entry, so what the previous one typed cannot mix with it.
        view->ClearEntry();
        view->Type(typed);
        view->AskRestore();
        EXPECT_FALSE(view->Confirming()) << "no confirmation for a refused code";
        EXPECT_NE(message->text.find("refused"), std::string::npos) << message->text;
        EXPECT_NE(message->text.find("Nothing was changed"), std::string::npos);
        view->ConfirmRestore(); // a stray press changes nothing either
        EXPECT_EQ(store->Values(), before);
    }
}

TEST_F(BackupViewTest, AGoodCodeRestoresOnlyAfterTheConfirmation) {
    const StoredValues before = store->Values();
    view->Type(OtherCode());
    view->AskRestore();
    ASSERT_TRUE(view->Confirming()) << message->text;
    EXPECT_TRUE(box->ActiveSelf());
    EXPECT_EQ(store->Values(), before) << "asking changes nothing";

    // Cancelling closes the box but keeps the typed code, as the second AskRestore() below works
    // without typing it again.
    view->CancelRestore();
    EXPECT_FALSE(box->ActiveSelf());
    EXPECT_EQ(store->Values(), before);

    view->AskRestore();
    view->ConfirmRestore();
    EXPECT_EQ(store->GetInt("coins", 0), 999);
    EXPECT_EQ(store->GetInt("level_record_2", 0), 1);
    // A restore replaces progress instead of merging it: the other code holds only coins and
    // level_record_2, so this record and the skin go.
    EXPECT_FALSE(store->HasKey("level_record_1")) << "the progress is the code's exactly";
    EXPECT_FALSE(store->HasKey("currentSkin"));
    EXPECT_EQ(store->GetInt("masterVolume", 0), 40) << "settings are not progress";
    EXPECT_EQ(message->text, "Progress restored.");
    EXPECT_EQ(entry->text, BackupCodeView::PROMPT);
    // Opens a second store on the same directory while the first is still in use, so the 999 can
    // only have come from what was written there.
    EXPECT_EQ(KeyValueStore::Open(dir.Path()).store->GetInt("coins", 0), 999) << "on disk, not only in memory";
}

TEST(CodeEntryTest, TypingKeepsLettersAndDigitsAndPutsTheStartBack) {
    struct Case {
        const char* typed;
        const char* code;
        const char* shown;
    };
    // The first case is raised to capitals and given the missing start. The second already has it,
    // so it is not added twice and only the hyphens are dropped. The third has no letter or digit,
    // so the code is the bare start and nothing is shown. For display, the characters after the
    // start are grouped in fives.
    const Case cases[] = {
        {"abcde12", "LW1-ABCDE12", "LW1 ABCDE 12"},
        {"LW1-ABCDE-FGH", "LW1ABCDEFGH", "LW1 ABCDE FGH"},
        {" -/ ", "LW1-", ""},
    };
    for (const Case& c : cases) {
        CodeEntry e;
        e.Type(c.typed);
        EXPECT_EQ(e.Code(), c.code) << c.typed;
        EXPECT_EQ(e.Shown(), c.shown) << c.typed;
    }
    CodeEntry e;
    e.Type(std::string(ProgressBackup::MAX_CODE + 50, 'A'));
    EXPECT_EQ(e.Typed().size(), ProgressBackup::MAX_CODE) << "never longer than a code may be";
    // Takes one character off the kept text; the 50 beyond the limit were dropped, not held back
    // to fill the gap.
    e.Erase();
    EXPECT_EQ(e.Typed().size(), ProgressBackup::MAX_CODE - 1);
}

} // namespace
} // namespace lurch::game::settings
