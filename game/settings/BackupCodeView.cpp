/*
 * Runs the panel that shows the progress code and takes one back. Restoring is done in two steps:
 * AskRestore parses the typed code into `pending` and raises the confirmation, and ConfirmRestore
 * writes `pending` to the store and saves it. While `confirming` is set, typing, erasing and
 * asking again are ignored, so the entry on screen stays the one `pending` was read from. Show,
 * Hide and a cancel all drop what was pending.
 */
#include "game/settings/BackupCodeView.h"

#include "engine/input/Input.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/Prefs.h"
#include "game/race/LocationManager.h"
#include "game/ui/RectTransformLerp.h"

namespace lurch::game::settings {

using backup::ProgressBackup;
using engine::input::Input;
using engine::input::Key;
using engine::storage::Prefs;

void BackupCodeView::Describe(engine::core::TypeBuilder<BackupCodeView>& t) {
    t.Field("panel", &BackupCodeView::panel)
        .Field("codeText", &BackupCodeView::codeText)
        .Field("entryText", &BackupCodeView::entryText)
        .Field("messageText", &BackupCodeView::messageText)
        .Field("confirmBox", &BackupCodeView::confirmBox)
        .Field("confirmText", &BackupCodeView::confirmText)
        .Field("reloadAfterRestore", &BackupCodeView::reloadAfterRestore)
        .Method("Show", &BackupCodeView::Show)
        .Method("Hide", &BackupCodeView::Hide)
        .Method("Back", &BackupCodeView::Back)
        .Method("Type", &BackupCodeView::Type)
        .Method("Erase", &BackupCodeView::Erase)
        .Method("ClearEntry", &BackupCodeView::ClearEntry)
        .Method("AskRestore", &BackupCodeView::AskRestore)
        .Method("ConfirmRestore", &BackupCodeView::ConfirmRestore)
        .Method("CancelRestore", &BackupCodeView::CancelRestore);
}

void BackupCodeView::Show() {
    shown = true;
    // Collected anew at every opening, so the code holds the progress as it stands now. An unset
    // text reference is skipped, here and in the other methods.
    if (engine::ui::Text* text = codeText.Get())
        text->text = CodeEntry::Spaced(ProgressBackup::Write(ProgressBackup::Collect(Prefs::Store())));
    entry.Clear();
    ShowEntry();
    Say("");
    // Also hides the box, so the panel cannot open with a confirmation left over from last time.
    CancelRestore();
    if (ui::RectTransformLerp* lerp = panel.Get()) lerp->Show();
}

void BackupCodeView::Hide() {
    shown = false;
    CancelRestore();
    if (ui::RectTransformLerp* lerp = panel.Get()) lerp->Hide();
}

void BackupCodeView::Back() {
    if (Confirming())
        CancelRestore();
    else
        Hide();
}

void BackupCodeView::Type(std::string text) {
    if (Confirming()) return;
    entry.Type(text);
    ShowEntry();
    Say("");
}

void BackupCodeView::Erase() {
    if (Confirming()) return;
    entry.Erase();
    ShowEntry();
}

void BackupCodeView::ClearEntry() {
    if (Confirming()) return;
    entry.Clear();
    ShowEntry();
    Say("");
}

void BackupCodeView::AskRestore() {
    if (Confirming()) return;
    if (entry.Empty()) {
        Say("Type the code first.");
        return;
    }
    backup::ReadBackup read = ProgressBackup::Read(entry.Code());
    if (!read.Ok()) {
        Say("Code refused: " + read.error + ". Nothing was changed.");
        return;
    }
    // Asked before the confirmation, so the player is not invited to approve a change that could
    // not be kept.
    if (!Prefs::Store().CanSave()) {
        Say("The save cannot be written here. Nothing was changed.");
        return;
    }
    // Up to here the store has only been read; the accepted entries wait in `pending` until
    // ConfirmRestore.
    pending = std::move(read.entries);
    confirming = true;
    if (engine::ui::Text* text = confirmText.Get())
        text->text = "Replace your progress?\nNow: " + ProgressBackup::Summary(ProgressBackup::Collect(Prefs::Store())) +
                     "\nCode: " + ProgressBackup::Summary(pending);
    ShowConfirm(true);
}

void BackupCodeView::ConfirmRestore() {
    // A second press finds the flag already cleared and does nothing.
    if (!confirming) return;
    ProgressBackup::Apply(Prefs::Store(), pending);
    pending.clear();
    confirming = false;
    ShowConfirm(false);
    // The store already holds the restored values at this point. When saving fails they stay
    // there, the typed code is kept and no reload follows.
    if (!Prefs::Save()) {
        Say("The progress was restored for now, but could not be saved.");
        return;
    }
    entry.Clear();
    ShowEntry();
    Say("Progress restored.");
    // Without a LocationManager the panel simply stays up with its success message.
    if (reloadAfterRestore)
        if (race::LocationManager* locations = race::LocationManager::Instance()) locations->LoadRootScene();
}

void BackupCodeView::CancelRestore() {
    pending.clear();
    confirming = false;
    ShowConfirm(false);
}

void BackupCodeView::Update() {
    if (!shown || Confirming()) return;
    // This relies on the key enumerators running A to Z and then Digit0 to Digit9 without gaps; a
    // key placed between them would type a wrong character.
    for (int k = int(Key::A); k <= int(Key::Digit9); ++k)
        if (Input::GetKeyDown(Key(k))) {
            // Two places past Key::A gives 'C', and seven past Key::Digit0 gives '7'.
            const char c = k <= int(Key::Z) ? char('A' + (k - int(Key::A))) : char('0' + (k - int(Key::Digit0)));
            Type(std::string(1, c));
        }
    // Handled after the letters, so a Return in the same frame checks an entry that already
    // includes them.
    if (Input::GetKeyDown(Key::Backspace)) Erase();
    if (Input::GetKeyDown(Key::Return)) AskRestore();
}

void BackupCodeView::ShowEntry() {
    if (engine::ui::Text* text = entryText.Get()) text->text = entry.Empty() ? PROMPT : entry.Shown();
}

void BackupCodeView::Say(const std::string& message) {
    if (engine::ui::Text* text = messageText.Get()) text->text = message;
}

void BackupCodeView::ShowConfirm(bool visible) {
    if (engine::core::SceneObject* box = confirmBox.Get(); box && box->ActiveSelf() != visible) box->SetActive(visible);
}

} // namespace lurch::game::settings
