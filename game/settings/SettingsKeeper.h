#pragma once
// Holds the player's settings for the scene and puts them in force: the mixer's volumes, the
// renderer's preset, the stick's side and base, and the comfort choices the effects read. The
// settings are read from the save as the scene wakes, so they hold from the first frame; a
// change is stored, written to disk and in force at once.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"
#include "game/settings/PlayerSettings.h"

namespace lurch::game::entities::joystick {
class Joystick;
}

namespace lurch::game::settings {

class SettingsKeeper final : public engine::core::Component {
    LURCH_TYPE(SettingsKeeper)
public:
    engine::core::Ref<entities::joystick::Joystick> joystick;

    // The keeper of the current runtime's scene, or null.
    static SettingsKeeper* Instance();

    const PlayerSettings& Current() const { return current; }
    // Held within range, stored, flushed and applied.
    void Change(const PlayerSettings& next);
    // Reads the save again (after a restored backup, say) and applies what it holds.
    void Reload();
    // `qualityChosen`: the player has just picked a preset, which replaces one pinned for the run.
    void Apply(bool qualityChosen) const;

    void Awake() override;
    void OnDestroy() override;

private:
    PlayerSettings current = PlayerSettings::Defaults();
};

} // namespace lurch::game::settings
