#pragma once
namespace lurch::game::ui {

// Registers the screens, panels and their motion helpers with the scene loader. Called from
// RegisterTypes().
void RegisterUiTypes();

} // namespace lurch::game::ui
