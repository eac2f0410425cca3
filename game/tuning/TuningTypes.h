#pragma once
namespace lurch::game::tuning {

// Registers RemoteSettingsValues, OfflineRemoteSettings and RemoteSettingsBinder with the scene
// loader.
void RegisterTuningTypes();

} // namespace lurch::game::tuning
