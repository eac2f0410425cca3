#pragma once
namespace lurch::game::entities::systems {

// Registers the HUD's systems (the frame-rate counter and its text, the "wasted" label's fade)
// with SystemCatalog, so the entity world's lists hold them at their places. Called with the
// UI types, before the world is first read.
void RegisterHudSystems();

} // namespace lurch::game::entities::systems
