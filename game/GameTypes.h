#pragma once
// Makes every component type of the game known to scene files by name. Called once at start-up
// by the program and by tests that load game scenes.
namespace lurch::game {

void RegisterTypes();

} // namespace lurch::game
