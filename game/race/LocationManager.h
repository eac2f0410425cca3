#pragma once
// Keeps exactly one location scene beside the root scene: swaps it when a level needs another
// street (behind the loading screen), reloads the root scene between races, and starts the race
// once the wanted street is in place. It lives in the persistent set, once per run, so its
// state outlives every reload of the root scene.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"
#include "engine/core/SceneManager.h"
#include "game/race/Location.h"
#include "game/tuning/Level.h"

namespace lurch::game::race {

class GameManager;
class LoadingScreen;

class LocationManager final : public engine::core::Component {
    LURCH_TYPE(LocationManager)
public:
    // The single instance, or null.
    static LocationManager* Instance();

    engine::core::Ref<LoadingScreen> loadingScreen;
    std::vector<Location> locations; // must not be empty
    std::int32_t lastLoadedLocationId = 0;
    std::int32_t needLoadLocationId = 0;
    bool startGameAfterLocationLoaded = false;
    bool locationLoaded = false;
    std::int32_t lastUnloadedSceneBuildIndex = -1; // -1: no unload requested
    std::int32_t rootSceneBuildIndex = 0;
    // Additive location loads held back until the loading screen ends; null until the first.
    std::unique_ptr<std::vector<std::shared_ptr<engine::core::SceneLoadOperation>>> asyncOperations;

    // The player chose `level`. Starts the race at once when its street is in place, otherwise
    // swaps the street first. False (with an error in the log) when the level cannot be played
    // here: its location is not in `locations`, or no street has reported in yet.
    bool LevelSelected(GameManager& gameManager, const tuning::Level& level);
    // Shows the loading screen and reloads the root scene, which replaces the location too.
    void LoadRootScene();
    void RootSceneLoaded();
    void LocationLoaded(std::int32_t locationId);
    void LoadLocation(const Location& location);
    void UnloadScene(std::int32_t buildIndex);

    void Awake() override;
    void OnDestroy() override;

private:
    void OnSceneUnloaded(const engine::core::SceneInfo& scene);
    // Where this manager came from, for messages.
    std::string Where() const;

    int unloadListener = 0; // 0: not listening (a later copy never listens)
};

} // namespace lurch::game::race
