#pragma once
namespace lurch::game::rivals {

// Registers the rivals' scene components (RespawnPoints) with the scene loader.
void RegisterRivalTypes();

} // namespace lurch::game::rivals
