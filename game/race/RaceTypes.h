#pragma once

namespace lurch::game::race {

// Registers every race component and record a scene file may name.
void RegisterRaceTypes();

} // namespace lurch::game::race
