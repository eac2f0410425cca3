/*
 * Adds three tuning types to the engine's global type registry, one after another, and keeps no
 * state of its own between calls to RegisterTuningTypes.
 */
#include "game/tuning/TuningTypes.h"

#include "engine/core/Reflect.h"
#include "game/tuning/OfflineRemoteSettings.h"
#include "game/tuning/RemoteSettingsBinder.h"
#include "game/tuning/RemoteSettingsValues.h"

namespace lurch::game::tuning {

void RegisterTuningTypes() {
    auto& registry = engine::core::TypeRegistry::Global();
    registry.Register<RemoteSettingsValues>();
    registry.Register<OfflineRemoteSettings>();
    registry.Register<RemoteSettingsBinder>();
}

} // namespace lurch::game::tuning
