// The cyclists' stream of the obstacle spawner: one cyclist released at once, the next every
// four seconds of game time, each from a random point of the second-to-last bot control line,
// riding back towards the start first.
#include <string>

#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/hazards/Cyclist.h"
#include "game/hazards/ObstaclesSpawner.h"
#include "game/race/GameManager.h"
#include "game/rivals/BotControlPoint.h"

namespace lurch::game::hazards {

namespace {
// The y value given to each new cyclist, in place of the height of the control point.
constexpr float CYCLIST_HEIGHT = 0.132f;
} // namespace

// Works across frames: the template is checked once at the start, the rest again for each cyclist.
engine::core::Coroutine ObstaclesSpawner::spawnCyclists(int count) {
    if (count < 1 || !HasTemplate(cyclist_prefab, "cyclist_prefab (content/templates/hazards/cyclist.json)", count))
        co_return;
    float timer = 0;
    for (int i = 0; i < count; ++i) {
        // Looked up anew on each pass, because frames have gone by since the last one and the
        // controller or its control points may have changed.
        race::GameManager* race = GameManager();
        const int lines = race ? int(race->botControlPoints.size()) : 0;
        // With 5 control points this is index 3. At least 2 are needed, or the index would be
        // negative.
        rivals::BotControlPoint* start = lines >= 2 ? race->botControlPoints[size_t(lines - 2)].Get() : nullptr;
        if (!start) {
            const std::string why = lines >= 2
                                        ? "its second-to-last bot control point is gone"
                                        : "it has " + std::to_string(lines) + " bot control points, 2 are needed";
            engine::core::Log::Error(GetSceneObject().Path() + ": ObstaclesSpawner: cyclists start from the race's " +
                                     "second-to-last bot control point, but " + why + "; " + std::to_string(count - i) +
                                     " cyclists are not released");
            co_return;
        }
        const engine::core::Vec3 at = rivals::BotControlPoint::GetRandomPosition(*start);
        if (engine::core::SceneObject* copy = engine::core::Instantiate(cyclist_prefab)) {
            copy->GetTransform().SetPosition({at.x, CYCLIST_HEIGHT, at.z});
            if (Cyclist* cyclist = copy->GetComponent<Cyclist>()) {
                // The index has to be set before NextControlPoint(), so that the cyclist goes on
                // from the line it was placed on.
                cyclist->currentBotControlPointIdx = lines - 2;
                cyclist->NextControlPoint();
            } else {
                engine::core::Log::Error(cyclist_prefab.Path() +
                                         ": the cyclist template has no Cyclist on its root; it will not ride");
            }
        }
        // The current frame's time is added before the first wait. At 0.5 s a frame, the loop
        // waits 8 frames to reach 4 s. It also runs after the last cyclist, so the coroutine ends
        // one interval later.
        while (timer < CYCLIST_INTERVAL) {
            timer += engine::core::Time::DeltaTime();
            co_await engine::core::NextFrame();
        }
        // Any overshoot is dropped, so a gap can be slightly longer than the interval but does not
        // shorten the next.
        timer = 0;
    }
}

} // namespace lurch::game::hazards
