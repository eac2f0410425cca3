#pragma once
namespace lurch::game::settings {

// Registers the settings keeper, the settings and pause panels and the backup view with the
// scene loader. Called from RegisterTypes().
void RegisterSettingsTypes();

} // namespace lurch::game::settings
