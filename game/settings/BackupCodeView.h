#pragma once
// The progress backup in the settings panel. It shows the code of the player's progress in
// groups large enough to copy by hand, and takes one back: typed on a keyboard or on its own
// keys, then checked before anything changes. A code that reads well asks for a confirmation
// with what it holds; only then is the progress replaced, saved, and the game started again
// from the main menu so every screen shows it. A refused code says why and changes nothing.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/backup/ProgressBackup.h"
#include "game/settings/CodeEntry.h"

namespace lurch::game::ui {
class RectTransformLerp;
}

namespace lurch::game::settings {

class BackupCodeView final : public engine::core::Component {
    LURCH_TYPE(BackupCodeView)
public:
    static constexpr const char* PROMPT = "type a code to restore";

    engine::core::Ref<ui::RectTransformLerp> panel;
    engine::core::Ref<engine::ui::Text> codeText;     // the player's own code
    engine::core::Ref<engine::ui::Text> entryText;    // what he typed
    engine::core::Ref<engine::ui::Text> messageText;  // why a code was refused, or what happened
    engine::core::Ref<engine::core::SceneObject> confirmBox;
    engine::core::Ref<engine::ui::Text> confirmText;
    // Start the game again after a restore; off where there is no game to start (tests).
    bool reloadAfterRestore = true;

    bool IsShown() const { return shown; }
    bool Confirming() const { return confirming; }
    const CodeEntry& Entry() const { return entry; }

    void Show();
    void Hide();
    // The confirmation first, then the panel.
    void Back();

    void Type(std::string text);
    void Erase();
    void ClearEntry();
    // Checks the typed code: a refusal is shown at once, a good code asks for the confirmation.
    void AskRestore();
    void ConfirmRestore();
    void CancelRestore();

    // The keyboard types into the entry while the panel is up.
    void Update() override;

private:
    void ShowEntry();
    void Say(const std::string& message);
    void ShowConfirm(bool shown);

    CodeEntry entry;
    std::vector<backup::ProgressEntry> pending; // the accepted code's progress, until confirmed
    bool confirming = false;
    bool shown = false;
};

} // namespace lurch::game::settings
