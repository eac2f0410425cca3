#pragma once
namespace lurch::game::rivals {

// Registers the rivals' scene components (bots, their route and names, respawn points).
void RegisterRivalTypes();

} // namespace lurch::game::rivals
