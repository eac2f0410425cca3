/*
 * Places the level's barriers, chickens, pedestrians and cyclists from comma-separated count
 * lists. Respawn is the entry point: it collects the tagged spawn planes, logs the counts and then
 * runs the spawning steps in turn. Two plane lists drive the placing: barriers use up
 * leftSpawnPlanes, while pedestrians draw from allSpawnPlanes and may share. All steps but the
 * cyclists finish inside the call; those are released by a coroutine over later frames.
 */
#include "game/hazards/ObstaclesSpawner.h"

#include <algorithm>
#include <string>

#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMesh.h"
#include "game/race/GameManager.h"
#include "game/tuning/RemoteSettingsValues.h"

namespace lurch::game::hazards {

using engine::core::Log;
using engine::core::Random;
using engine::core::Ref;
using engine::core::SceneObject;
using engine::core::TemplateRef;
using engine::core::Vec3;
using tuning::RemoteSettingsValues;

namespace {

// These heights are final y values: the height of the plane or area picked is ignored, and only
// its x and z are used.
constexpr float PEDESTRIAN_HEIGHT = 0.09f;
constexpr float CHICKEN_HEIGHT = 0.1f;
constexpr float NAV_SEARCH_RADIUS = 35;

} // namespace

void ObstaclesSpawner::Describe(engine::core::TypeBuilder<ObstaclesSpawner>& type) {
    type.Field("obstacle01_prefab", &ObstaclesSpawner::obstacle01_prefab)
        .Field("obstacle02_prefab", &ObstaclesSpawner::obstacle02_prefab)
        .Field("obstacle03_prefab", &ObstaclesSpawner::obstacle03_prefab)
        .Field("obstacle04_prefab", &ObstaclesSpawner::obstacle04_prefab)
        .Field("obstacle05_prefab", &ObstaclesSpawner::obstacle05_prefab)
        .Field("obstacle06_prefab", &ObstaclesSpawner::obstacle06_prefab)
        .Field("obstacle07_prefab", &ObstaclesSpawner::obstacle07_prefab)
        .Field("obstacle08_prefab", &ObstaclesSpawner::obstacle08_prefab)
        .Field("chicken_prefab", &ObstaclesSpawner::chicken_prefab)
        .Field("lady_prefab", &ObstaclesSpawner::lady_prefab)
        .Field("grandma_prefab", &ObstaclesSpawner::grandma_prefab)
        .Field("cyclist_prefab", &ObstaclesSpawner::cyclist_prefab)
        .Method("Respawn", &ObstaclesSpawner::Respawn);
}

// The result is kept, and the search is repeated only while the reference is empty, for instance
// after the controller has gone away.
race::GameManager* ObstaclesSpawner::GameManager() {
    if (!gameManager) gameManager = GetRuntime().FindObjectOfType<race::GameManager>();
    return gameManager.Get();
}

// For "3,x,5" the parsed counts are {3, 5}: level 1 gives 3, level 2 gives 5, level 9 is clamped
// to the last entry and gives 5, and level 0 gives 3. A dropped entry moves the later ones forward
// by a level.
int ObstaclesSpawner::CountForLevel(const tuning::Text& list, int levelId) {
    if (!list) return 0;
    std::vector<int> counts;
    for (std::string_view piece : tuning::SplitAll(*list, ','))
        if (auto value = tuning::ParseInvariantInt(piece)) counts.push_back(*value);
    // Has to come before the clamp, whose upper bound would be -1 for an empty list, below its
    // lower bound.
    if (counts.empty()) return 0;
    return counts[size_t(std::clamp(levelId - 1, 0, int(counts.size()) - 1))];
}

// The list is parsed again on each call, so a changed level or setting counts at once. A negative
// entry comes back as it is, which is why callers test for less than 1 and the log cuts it to 0.
int ObstaclesSpawner::getBarriersCount(const tuning::Text& remoteSettingsBarriers) {
    race::GameManager* race = GameManager();
    return race ? CountForLevel(remoteSettingsBarriers, race->currentLevelId) : 0;
}

// A set template gives true even for a count of 0, so a true result does not mean there is
// something to place. A missing one is reported only when the level asks for at least one copy.
bool ObstaclesSpawner::HasTemplate(const TemplateRef& prefab, std::string_view field, int count) const {
    if (prefab || count < 1) return bool(prefab);
    Log::Error(GetSceneObject().Path() + ": ObstaclesSpawner: " + std::string(field) + " is not set; the level's " +
               std::to_string(count) + " of that kind are not placed");
    return false;
}

void ObstaclesSpawner::Respawn() {
    race::GameManager* race = GameManager();
    if (!race) {
        // The level's counts are read through the race controller; without one nothing is placed.
        Log::Error(GetSceneObject().Path() +
                   ": ObstaclesSpawner found no GameManager in the scene; the street stays empty");
        return;
    }
    // Both lists start out equal on each call, so planes used up by an earlier filling are free
    // again.
    allSpawnPlanes.clear();
    for (SceneObject* plane : GetRuntime().FindAllWithTag(SPAWN_PLANE_TAG)) allSpawnPlanes.emplace_back(plane);
    leftSpawnPlanes = allSpawnPlanes;

    using RSV = RemoteSettingsValues;
    const int ladies = getBarriersCount(RSV::BARRIERS_10);
    const int grandmas = getBarriersCount(RSV::BARRIERS_11);
    const int cyclists = getBarriersCount(RSV::BARRIERS_16);
    std::string barriers;
    // Joins the eight barrier counts with slashes, for example "2/0/3" for the first three kinds.
    for (const tuning::Text* list : {&RSV::BARRIERS_01, &RSV::BARRIERS_02, &RSV::BARRIERS_03, &RSV::BARRIERS_04,
                                     &RSV::BARRIERS_05, &RSV::BARRIERS_06, &RSV::BARRIERS_07, &RSV::BARRIERS_08})
        barriers += (barriers.empty() ? "" : "/") + std::to_string(std::max(getBarriersCount(*list), 0));
    Log::Info("Obstacles for level " + std::to_string(race->currentLevelId) + ": barriers " + barriers + " on " +
              std::to_string(allSpawnPlanes.size()) + " spawn planes, chickens " +
              std::to_string(std::max(getBarriersCount(RSV::BARRIERS_09), 0)) + ", ladies " +
              std::to_string(std::max(ladies, 0)) + ", grandmas " + std::to_string(std::max(grandmas, 0)) +
              ", cyclists " + std::to_string(std::max(cyclists, 0)));

    // Barriers go first and take their planes from leftSpawnPlanes. The later steps do not look at
    // that list, so a pedestrian may start on a plane that holds a barrier.
    Spawn();
    SpawnChickens();
    SpawnPedestrians(RSV::BARRIERS_10, lady_prefab, "lady_prefab");
    SpawnPedestrians(RSV::BARRIERS_11, grandma_prefab, "grandma_prefab");
    if (cyclists > 0) StartCoroutine(spawnCyclists(cyclists));
}

void ObstaclesSpawner::Spawn() {
    using RSV = RemoteSettingsValues;
    // The rows hold references to the settings and to this object's fields, so the table must not
    // outlive the call.
    struct Kind {
        const tuning::Text& levels;
        const TemplateRef& prefab;
        float height;
        const char* field;
    };
    // The order of the rows is the order of claims: when planes run short, the first kinds get
    // theirs and the last go without.
    const Kind kinds[] = {
        {RSV::BARRIERS_01, obstacle01_prefab, 0.4f, "obstacle01_prefab"},
        {RSV::BARRIERS_02, obstacle02_prefab, 0.4f, "obstacle02_prefab"},
        {RSV::BARRIERS_03, obstacle03_prefab, 0.4f, "obstacle03_prefab"},
        {RSV::BARRIERS_04, obstacle04_prefab, 0.4f, "obstacle04_prefab"},
        {RSV::BARRIERS_05, obstacle05_prefab, 0.08f, "obstacle05_prefab"},
        {RSV::BARRIERS_06, obstacle06_prefab, 0.08f, "obstacle06_prefab"},
        {RSV::BARRIERS_07, obstacle07_prefab, 0.08f, "obstacle07_prefab"},
        {RSV::BARRIERS_08, obstacle08_prefab, 0.4f, "obstacle08_prefab"},
    };
    // Checking here names the exact field in the error. The check inside SpawnBarrier serves those
    // who call it directly.
    for (const Kind& kind : kinds)
        if (HasTemplate(kind.prefab, kind.field, getBarriersCount(kind.levels)))
            SpawnBarrier(kind.levels, kind.prefab, kind.height, leftSpawnPlanes);
}

// Takes planes out of the caller's list, so successive calls with the same list never share a
// plane. With 5 planes and a count of 7, five barriers are placed and the warning reports 2 of 7.
void ObstaclesSpawner::SpawnBarrier(const tuning::Text& levels, const TemplateRef& prefab, float height,
                                    std::vector<Ref<SceneObject>>& spawnPlanes) {
    const int count = getBarriersCount(levels);
    if (count < 1 || !HasTemplate(prefab, "the barrier template", count)) return;
    Random& random = Random::Global();
    for (int i = 0; i < count; ++i) {
        // Planes that went away since the search are passed over.
        spawnPlanes.erase(std::remove_if(spawnPlanes.begin(), spawnPlanes.end(), [](const auto& p) { return !p; }),
                          spawnPlanes.end());
        if (spawnPlanes.empty()) {
            // Every barrier keeps a plane of its own; the rest of this kind waits for a street
            // with more planes.
            Log::Warning(GetSceneObject().Path() + ": no free spawn plane left; " + std::to_string(count - i) + " of " +
                         std::to_string(count) + " barriers from " + prefab.Path() + " are not placed");
            return;
        }
        // k is used as an index, so this relies on the whole-number Range leaving out its upper
        // end.
        const int k = random.Range(0, int(spawnPlanes.size()));
        const Vec3 at = spawnPlanes[size_t(k)]->GetTransform().Position();
        // The plane's world x and z are written as local coordinates below, which agree only while
        // this object sits unmoved at the origin.
        SceneObject* copy = engine::core::Instantiate(prefab, &GetTransform());
        if (copy) {
            engine::core::Transform& t = copy->GetTransform();
            t.SetLocalPosition({at.x, height, at.z});
            // Keeps the template's own tilt about x and z and replaces only the turn about y.
            const Vec3 local = t.LocalEulerAngles();
            t.SetEulerAngles({local.x, random.Range(0.0f, 360.0f), local.z});
        }
        // The plane is spent even when no copy was made, so each pass shortens the list by one.
        spawnPlanes.erase(spawnPlanes.begin() + k);
    }
}

// A scene without spawn areas simply gets no chickens, with no message.
void ObstaclesSpawner::SpawnChickens() {
    const std::vector<SceneObject*> areas = GetRuntime().FindAllWithTag(SPAWN_AREA_TAG);
    if (areas.empty()) return;
    const int count = getBarriersCount(RemoteSettingsValues::BARRIERS_09);
    if (count < 1 || !HasTemplate(chicken_prefab, "chicken_prefab", count)) return;
    Random& random = Random::Global();
    for (int i = 0; i < count; ++i) {
        // Areas are drawn afresh for each chicken, so several may share one. An x scale of 10 puts
        // the point at most 5 from the centre; its height is dropped afterwards.
        const engine::core::Transform& area = areas[size_t(random.Range(0, int(areas.size())))]->GetTransform();
        // An area is a disc as wide as its x scale.
        const Vec3 q = area.Position() + random.InsideUnitSphere() * area.LocalScale().x * 0.5f;
        engine::navigation::NavMeshHit hit;
        // Off the mesh the point of the area is kept: the chicken stands there.
        const Vec3 at = engine::navigation::NavMesh::SamplePosition({q.x, CHICKEN_HEIGHT, q.z}, NAV_SEARCH_RADIUS, &hit)
                            ? hit.position
                            : q;
        // Only x and z of the chosen point are used; the height is fixed whether or not the mesh
        // was found.
        if (SceneObject* chicken = engine::core::Instantiate(chicken_prefab))
            chicken->GetTransform().SetPosition({at.x, CHICKEN_HEIGHT, at.z});
    }
}

// Planes are drawn with replacement, so 10 walkers fit on 3 planes, and leftSpawnPlanes is not
// touched.
void ObstaclesSpawner::SpawnPedestrians(const tuning::Text& levels, const TemplateRef& prefab, std::string_view field) {
    const int count = getBarriersCount(levels);
    if (count < 1 || !HasTemplate(prefab, field, count)) return;
    std::vector<Ref<SceneObject>> planes;
    // Planes gone since the search are left out once, up front, so the draw below cannot pick an
    // empty reference.
    for (const auto& plane : allSpawnPlanes)
        if (plane) planes.push_back(plane);
    if (planes.empty()) {
        Log::Warning(GetSceneObject().Path() + ": no spawn plane in the scene; " + std::to_string(count) + " from " +
                     prefab.Path() + " are not placed");
        return;
    }
    for (int i = 0; i < count; ++i) {
        const Vec3 at = planes[size_t(Random::Global().Range(0, int(planes.size())))]->GetTransform().Position();
        if (SceneObject* walker = engine::core::Instantiate(prefab))
            walker->GetTransform().SetPosition({at.x, PEDESTRIAN_HEIGHT, at.z});
    }
}

} // namespace lurch::game::hazards
