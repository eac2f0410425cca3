#pragma once
namespace lurch::app {

// Makes the component types of every engine module and of the game known to scene files.
void RegisterAllTypes();

} // namespace lurch::app
