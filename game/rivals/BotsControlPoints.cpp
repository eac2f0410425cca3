/*
 * Hands the route listed in the scene to the race controller when the component starts. An empty
 * list is logged as an error but still assigned, replacing the controller's former route; with no
 * controller, nothing is assigned.
 */
#include "game/rivals/BotsControlPoints.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/race/GameManager.h"

namespace lurch::game::rivals {

void BotsControlPoints::Describe(engine::core::TypeBuilder<BotsControlPoints>& type) {
    type.Field("botControlPoints", &BotsControlPoints::botControlPoints);
}

void BotsControlPoints::Start() {
    if (botControlPoints.empty())
        engine::core::Log::Error("BotsControlPoints on " + GetSceneObject().Path() +
                                 ": botControlPoints is empty; the bots have no route on this street");
    if (race::GameManager* race = race::GameManager::Instance()) race->botControlPoints = botControlPoints;
}

} // namespace lurch::game::rivals
