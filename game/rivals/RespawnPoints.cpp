/*
 * Collects the object's direct children as respawn points and assigns the list to the race
 * controller, if there is one. Reading them in Start matters, since StreetLayout creates its
 * points in Awake.
 */
#include "game/rivals/RespawnPoints.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "game/race/GameManager.h"

namespace lurch::game::rivals {

void RespawnPoints::Describe(engine::core::TypeBuilder<RespawnPoints>&) {}

void RespawnPoints::Start() {
    // Emptied first, so that a second run would not list the children twice.
    respawnPoints.clear();
    for (engine::core::Transform* child : GetTransform().Children()) respawnPoints.emplace_back(child);
    // A fallen runner would have nowhere to stand up: say where the street lacks them.
    if (respawnPoints.empty()) {
        const engine::core::SceneInfo* scene = GetRuntime().Scenes().GetScene(GetSceneObject().SceneId());
        engine::core::Log::Error((scene ? scene->path + ": " : std::string()) + "RespawnPoints on " +
                                 GetSceneObject().Path() + ": respawnPoints is empty (the object has no children)");
    }
    if (race::GameManager* race = race::GameManager::Instance()) race->respawnPoints = respawnPoints;
}

} // namespace lurch::game::rivals
