/*
 * Puts the rivals' component types into the global type registry, one call per type.
 * BotRandomMascotTed::BotInfo has its own Describe but no entry here, as it is a plain struct and
 * not a component.
 */
#include "game/rivals/RivalTypes.h"

#include "engine/core/Reflect.h"
#include "game/rivals/Bot.h"
#include "game/rivals/BotControlPoint.h"
#include "game/rivals/BotNicknames.h"
#include "game/rivals/BotRandomMascotTed.h"
#include "game/rivals/BotsControlPoints.h"
#include "game/rivals/RespawnPoints.h"

namespace lurch::game::rivals {

void RegisterRivalTypes() {
    auto& registry = engine::core::TypeRegistry::Global();
    registry.Register<RespawnPoints>();
    registry.Register<BotControlPoint>();
    registry.Register<BotsControlPoints>();
    registry.Register<BotNicknames>();
    registry.Register<Bot>();
    registry.Register<BotRandomMascotTed>();
}

} // namespace lurch::game::rivals
