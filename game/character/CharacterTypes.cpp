/*
 * Fills two global registries: components enter the type registry by their C++ type, while state
 * behaviours enter a separate one under a string key.
 */
#include "game/character/CharacterTypes.h"

#include "engine/animation/StateBehaviourRegistry.h"
#include "engine/core/Reflect.h"
#include "game/character/OnRegainBalance_AnimEvent_Script.h"
#include "game/character/Player.h"
#include "game/character/PlayerLeftHandFinishPos.h"
#include "game/character/StandUpForward.h"
#include "game/character/StandUpSpine.h"
#include "game/character/sandbox/RunnerSandbox.h"

namespace lurch::game::character {

void RegisterCharacterTypes() {
    auto& registry = engine::core::TypeRegistry::Global();
    registry.Register<Player>();
    registry.Register<OnRegainBalance_AnimEvent_Script>();
    registry.Register<PlayerLeftHandFinishPos>();
    registry.Register<sandbox::RunnerSandbox>();
    auto& states = engine::animation::StateBehaviourRegistry::Global();
    // The key is the text that an animator's stateBehaviours must match, so changing the string
    // here breaks that lookup.
    states.Register<StandUpForward>("StandUpForward");
    states.Register<StandUpSpine>("StandUpSpine");
}

} // namespace lurch::game::character
