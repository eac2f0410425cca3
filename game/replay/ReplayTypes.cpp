/*
 * Enters the recorder and the replay component in the global type registry; both types are
 * registered by this one call.
 */
#include "game/replay/ReplayTypes.h"

#include "engine/core/Reflect.h"
#include "game/replay/KnockoutRecorder.h"
#include "game/replay/KnockoutReplay.h"

namespace lurch::game::replay {

void RegisterReplayTypes() {
    auto& registry = engine::core::TypeRegistry::Global();
    registry.Register<KnockoutRecorder>();
    registry.Register<KnockoutReplay>();
}

} // namespace lurch::game::replay
