#include "game/scene/SceneTypes.h"

#include "engine/core/Reflect.h"
#include "game/scene/StreetLayout.h"

namespace lurch::game::scene {

void RegisterSceneTypes() { engine::core::TypeRegistry::Global().Register<StreetLayout>(); }

} // namespace lurch::game::scene
