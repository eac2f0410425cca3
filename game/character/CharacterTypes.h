#pragma once
namespace lurch::game::character {

// Registers the runner's body and its animation hooks with the scene loader, and the two
// stand-up state behaviours by name for animators' stateBehaviours.
void RegisterCharacterTypes();

} // namespace lurch::game::character
