#pragma once
// Fills the street for the current level when the start countdown begins: the eight kinds of
// barrier, each on a spawn plane of its own (objects tagged "SpawnPlane"), chickens at random
// points of the spawn areas ("SpawnArea"), ladies and grandmothers on any spawn plane, and a
// stream of cyclists, one every four seconds, from the second-to-last bot control point. How
// many of each comes from the per-level count lists of the tuning store, read as they stand
// at that moment. Barriers become children of this object, which is expected to sit at the
// world origin unturned and unscaled; everything else goes to the top level of the scene.
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TemplateRef.h"
#include "game/tuning/TuningText.h"

namespace lurch::game::race {
class GameManager;
}

namespace lurch::game::hazards {

class ObstaclesSpawner final : public engine::core::Component {
    LURCH_TYPE(ObstaclesSpawner)
public:
    static constexpr const char* SPAWN_PLANE_TAG = "SpawnPlane";
    static constexpr const char* SPAWN_AREA_TAG = "SpawnArea";
    static constexpr float CYCLIST_INTERVAL = 4; // seconds of game time between two cyclists

    engine::core::TemplateRef obstacle01_prefab;
    engine::core::TemplateRef obstacle02_prefab;
    engine::core::TemplateRef obstacle03_prefab;
    engine::core::TemplateRef obstacle04_prefab;
    engine::core::TemplateRef obstacle05_prefab;
    engine::core::TemplateRef obstacle06_prefab;
    engine::core::TemplateRef obstacle07_prefab;
    engine::core::TemplateRef obstacle08_prefab;
    engine::core::TemplateRef chicken_prefab;
    engine::core::TemplateRef lady_prefab;
    engine::core::TemplateRef grandma_prefab;
    engine::core::TemplateRef cyclist_prefab;

    // The race controller of the scene, looked up on first use.
    race::GameManager* GameManager();

    void Respawn();
    void Spawn();
    void SpawnBarrier(const tuning::Text& levels, const engine::core::TemplateRef& prefab, float height,
                      std::vector<engine::core::Ref<engine::core::SceneObject>>& spawnPlanes);
    void SpawnChickens();
    // The current level's entry of a comma-separated count list; 0 when nothing in it parses.
    int getBarriersCount(const tuning::Text& remoteSettingsBarriers);
    engine::core::Coroutine spawnCyclists(int count);

    const std::vector<engine::core::Ref<engine::core::SceneObject>>& AllSpawnPlanes() const { return allSpawnPlanes; }
    const std::vector<engine::core::Ref<engine::core::SceneObject>>& LeftSpawnPlanes() const { return leftSpawnPlanes; }

    // The entry of `list` for a level id: entries that do not parse are dropped, the index is
    // clamped to the list; 0 for an absent or empty list.
    static int CountForLevel(const tuning::Text& list, int levelId);

private:
    // False, with the error said, when a template is needed and the scene did not set it.
    bool HasTemplate(const engine::core::TemplateRef& prefab, std::string_view field, int count) const;
    void SpawnPedestrians(const tuning::Text& levels, const engine::core::TemplateRef& prefab, std::string_view field);

    engine::core::Ref<race::GameManager> gameManager;
    std::vector<engine::core::Ref<engine::core::SceneObject>> allSpawnPlanes;
    std::vector<engine::core::Ref<engine::core::SceneObject>> leftSpawnPlanes;
};

} // namespace lurch::game::hazards
