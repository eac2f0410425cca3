/*
 * Reports from a scene component's Start to the LocationManager that the scene is up. A root
 * scene's report makes the manager load a street; a location scene passes on its id and then
 * starts a coroutine that checks the race's respawn points one frame later. With no manager
 * registered nothing is reported, so the manager's Awake has to run before this Start.
 */
#include "game/race/LocationLoaded.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "game/race/GameManager.h"
#include "game/race/LocationManager.h"

namespace lurch::game::race {

namespace {
// A scene with no info or an empty path is named by the object's own path, so a message still says
// where to look.
std::string SceneFileOf(const engine::core::Component& component) {
    const int sceneId = component.GetSceneObject().SceneId();
    const engine::core::SceneInfo* scene = component.GetRuntime().Scenes().GetScene(sceneId);
    return scene && !scene->path.empty() ? scene->path : component.GetSceneObject().Path();
}
} // namespace

void LocationLoaded::Describe(engine::core::TypeBuilder<LocationLoaded>& t) {
    t.Field("isRootScene", &LocationLoaded::isRootScene).Field("locationId", &LocationLoaded::locationId);
}

void LocationLoaded::Start() {
    LocationManager* manager = LocationManager::Instance();
    if (!manager) return;
    if (isRootScene) {
        manager->RootSceneLoaded();
        return;
    }
    if (!Location::FindLocationById(locationId, manager->locations))
        engine::core::Log::Error(SceneFileOf(*this) + ": LocationLoaded.locationId " + std::to_string(locationId) +
                                 " is not in LocationManager.locations");
    manager->LocationLoaded(locationId);
    StartCoroutine(CheckRespawnPoints());
}

engine::core::Coroutine LocationLoaded::CheckRespawnPoints() {
    co_await engine::core::NextFrame();
    const GameManager* race = GameManager::Instance();
    if (!race) co_return;
    // One live entry is enough. Null entries do not count, so a list holding only nulls is
    // reported just like an empty one.
    for (const auto& point : race->respawnPoints)
        if (point) co_return;
    engine::core::Log::Error(SceneFileOf(*this) +
                             ": this location gave the race no respawn points (GameManager.respawnPoints is empty)");
}

} // namespace lurch::game::race
