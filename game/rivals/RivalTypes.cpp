#include "game/rivals/RivalTypes.h"

#include "engine/core/Reflect.h"
#include "game/rivals/RespawnPoints.h"

namespace lurch::game::rivals {

void RegisterRivalTypes() { engine::core::TypeRegistry::Global().Register<RespawnPoints>(); }

} // namespace lurch::game::rivals
