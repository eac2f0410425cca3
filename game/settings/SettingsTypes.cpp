/*
 * Enters the component types of the settings screens in the global type registry, the keeper among
 * them; a new component of this folder needs its own line here.
 */
#include "game/settings/SettingsTypes.h"

#include "engine/core/Reflect.h"
#include "game/settings/BackupCodeView.h"
#include "game/settings/PauseMenuView.h"
#include "game/settings/SettingsKeeper.h"
#include "game/settings/SettingsMenuView.h"

namespace lurch::game::settings {

void RegisterSettingsTypes() {
    auto& registry = engine::core::TypeRegistry::Global();
    registry.Register<SettingsKeeper>();
    registry.Register<SettingsMenuView>();
    registry.Register<PauseMenuView>();
    registry.Register<BackupCodeView>();
}

} // namespace lurch::game::settings
