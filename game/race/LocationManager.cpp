/*
 * Swaps street scenes through a chain of asynchronous steps. LevelSelected either starts the race
 * or asks for the old street's unload; the unload event starts the additive load of the needed
 * street, and that scene's LocationLoaded report starts the race. lastLoadedLocationId and
 * needLoadLocationId carry the request from step to step, and each step looks its street up again
 * by id. RootSceneLoaded enters the same LoadLocation path after the root scene has come up.
 */
#include "game/race/LocationManager.h"

#include <string>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "game/race/GameManager.h"
#include "game/race/LoadingScreen.h"
#include "game/race/PersistentSingle.h"

namespace lurch::game::race {

using engine::core::Format;
using engine::core::LoadMode;
using engine::core::Log;

namespace {
engine::core::Ref<LocationManager>& Current() {
    static engine::core::Ref<LocationManager> current;
    return current;
}
} // namespace

void LocationManager::Describe(engine::core::TypeBuilder<LocationManager>& t) {
    t.Field("loadingScreen", &LocationManager::loadingScreen)
        .Field("locations", &LocationManager::locations)
        .Field("lastLoadedLocationId", &LocationManager::lastLoadedLocationId)
        .Field("needLoadLocationId", &LocationManager::needLoadLocationId)
        .Field("startGameAfterLocationLoaded", &LocationManager::startGameAfterLocationLoaded)
        .Field("locationLoaded", &LocationManager::locationLoaded)
        .Field("lastUnloadedSceneBuildIndex", &LocationManager::lastUnloadedSceneBuildIndex)
        .Field("rootSceneBuildIndex", &LocationManager::rootSceneBuildIndex)
        .Method("LoadRootScene", &LocationManager::LoadRootScene)
        .Method("RootSceneLoaded", &LocationManager::RootSceneLoaded)
        .Method("LocationLoaded", &LocationManager::LocationLoaded)
        .Method("UnloadScene", &LocationManager::UnloadScene);
}

LocationManager* LocationManager::Instance() { return Current().Get(); }

void LocationManager::Awake() {
    // A later copy stops here. If it went on, it would replace the registered instance and add a
    // second listener, and one unload could start two loads.
    if (!KeepSingle(*this, Current().Get())) return;
    Current().Reset(this);
    unloadListener = GetRuntime().Scenes().sceneUnloaded.AddListener(
        [this](const engine::core::SceneInfo& scene) { OnSceneUnloaded(scene); });
}

void LocationManager::OnDestroy() {
    // A later copy is destroyed while the first one lives on, so only the registered instance may
    // clear the slot.
    if (Current().Get() == this) Current().Reset();
    // The runtime destroys every object before its scene manager, so the list is still there.
    if (unloadListener != 0) GetRuntime().Scenes().sceneUnloaded.RemoveListener(unloadListener);
    unloadListener = 0;
}

std::string LocationManager::Where() const { return GetSceneObject().Path() + " (LocationManager)"; }

// With street 1 in place and a level on location 2, needLoadLocationId becomes 2, street 1 is
// unloaded, and its unload event loads street 2. On this path true means that the swap was asked
// for, not that the race is running.
bool LocationManager::LevelSelected(GameManager& gameManager, const tuning::Level& level) {
    gameManager.currentLevelId = level.Id;
    const Location* current = Location::FindLocationById(lastLoadedLocationId, locations);
    const Location* needed = Location::FindLocationById(level.Location, locations);
    if (!needed) {
        Log::Error(Format("level {0}: its Location {1} is not in {2}.locations", level.Id, level.Location, Where()));
        return false;
    }
    // Set before any unload is requested: OnSceneUnloaded loads this id, and LocationLoaded
    // compares the reporting street with it.
    needLoadLocationId = level.Location;
    if (lastLoadedLocationId == level.Location) {
        gameManager.StartGame();
        return true;
    }
    if (!current) {
        Log::Error(Format("level {0}: no street is in place to swap (lastLoadedLocationId {1} is not in {2}.locations)",
                          level.Id, lastLoadedLocationId, Where()));
        return false;
    }
    startGameAfterLocationLoaded = true;
    locationLoaded = false;
    UnloadScene(current->buildIndex);
    return true;
}

// The scene manager unloads by scene id, so the build index is first matched against the loaded
// scenes. The index is remembered before the request, which lets OnSceneUnloaded tell this unload
// from others.
void LocationManager::UnloadScene(std::int32_t buildIndex) {
    lastUnloadedSceneBuildIndex = buildIndex;
    engine::core::SceneManager& scenes = GetRuntime().Scenes();
    for (const engine::core::SceneInfo& scene : scenes.LoadedScenes())
        if (scene.buildIndex == buildIndex) {
            scenes.UnloadSceneAsync(scene.id);
            return;
        }
    Log::Error(Format("{0}: no loaded scene has build index {1} to unload", Where(), buildIndex));
}

void LocationManager::OnSceneUnloaded(const engine::core::SceneInfo& scene) {
    // -1 means none was asked for; scenes outside the build list report -1 as well.
    if (lastUnloadedSceneBuildIndex < 0 || scene.buildIndex != lastUnloadedSceneBuildIndex) return;
    // The request is used up here, so a later unload of the same build index does not start
    // another load.
    lastUnloadedSceneBuildIndex = -1;
    const Location* current = Location::FindLocationById(lastLoadedLocationId, locations);
    // Only the departure of the current street calls for a replacement; UnloadScene can be called
    // for other scenes too.
    if (!current || current->buildIndex != scene.buildIndex) return;
    if (const Location* needed = Location::FindLocationById(needLoadLocationId, locations)) LoadLocation(*needed);
}

void LocationManager::LoadLocation(const Location& location) {
    if (!asyncOperations) asyncOperations = std::make_unique<std::vector<std::shared_ptr<engine::core::SceneLoadOperation>>>();
    if (LoadingScreen* screen = loadingScreen.Get()) screen->Animate();
    engine::core::SceneManager& scenes = GetRuntime().Scenes();
    const std::string scene = std::to_string(location.buildIndex);
    // The index is resolved before the load is requested, so one outside the scene list ends in a
    // log entry and leaves no operation in asyncOperations.
    if (scenes.ResolveScenePath(scene).empty()) {
        Log::Error(Format("{0}: location {1} has buildIndex {2}, which is not in the scene list ({3} scenes)", Where(),
                          location.Id, location.buildIndex, scenes.SceneCountInBuildList()));
        return;
    }
    auto operation = scenes.LoadSceneAsync(scene, LoadMode::Additive);
    // The load may run but not activate, so the new street stays out of sight until the flag is
    // set again through the operation kept in asyncOperations.
    operation->allowSceneActivation = false;
    asyncOperations->push_back(std::move(operation));
}

// lastLoadedLocationId is left alone, so RootSceneLoaded can bring the same street back after the
// reload. locationLoaded stays false until that street reports in.
void LocationManager::LoadRootScene() {
    if (LoadingScreen* screen = loadingScreen.Get()) screen->Animate();
    locationLoaded = false;
    (void)GetRuntime().Scenes().LoadSceneAsync(std::to_string(rootSceneBuildIndex), LoadMode::Single);
}

void LocationManager::RootSceneLoaded() {
    const Location* location = Location::FindLocationById(lastLoadedLocationId, locations);
    // An id that matches no entry falls back to the first street in the list.
    if (!location && !locations.empty()) location = &locations.front();
    if (!location) {
        Log::Error(Where() + ": locations is empty, so there is no street to load");
        return;
    }
    LoadLocation(*location);
}

void LocationManager::LocationLoaded(std::int32_t locationId) {
    locationLoaded = true;
    lastLoadedLocationId = locationId;
    GameManager* race = GameManager::Instance();
    // A street starts the race only when a level is waiting for it: with needLoadLocationId 2, a
    // report of 2 starts it and a report of 1 does not.
    if (locationId == needLoadLocationId && startGameAfterLocationLoaded && race) {
        // Cleared before StartGame, so one level choice starts one race even if the street reports
        // again.
        startGameAfterLocationLoaded = false;
        race->StartGame();
    }
    // Runs for each report while a GameManager exists, and after StartGame when both apply.
    if (race) race->OnInitialLocationLoaded();
}

} // namespace lurch::game::race
