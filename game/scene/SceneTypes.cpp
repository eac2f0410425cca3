/*
 * Enters the scene components into the global type registry, one call per type. A component added
 * beside them needs its own include and call here to be registered with the rest.
 */
#include "game/scene/SceneTypes.h"

#include "engine/core/Reflect.h"
#include "game/scene/AutoRotate.h"
#include "game/scene/EffectSpawner.h"
#include "game/scene/ParticlesAutoDestroy.h"
#include "game/scene/SetTargetFPS.h"
#include "game/scene/StreetLayout.h"

namespace lurch::game::scene {

void RegisterSceneTypes() {
    auto& registry = engine::core::TypeRegistry::Global();
    registry.Register<StreetLayout>();
    registry.Register<AutoRotate>();
    registry.Register<ParticlesAutoDestroy>();
    registry.Register<SetTargetFPS>();
    registry.Register<EffectSpawner>();
}

} // namespace lurch::game::scene
