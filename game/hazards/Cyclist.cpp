/*
 * Rides a model back and forth along the race's bot control points. Update picks a new goal when
 * the present one is near, turns the model towards it and moves it forward; LateUpdate then sets
 * the moved model back onto the navigation mesh. NextControlPoint keeps the index and direction of
 * the shuttle, and navHit holds the result of the latest mesh search for both.
 */
#include "game/hazards/Cyclist.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/race/GameManager.h"
#include "game/rivals/BotControlPoint.h"
#include "game/tuning/RemoteSettingsValues.h"

namespace lurch::game::hazards {

using engine::core::Vec3;

namespace {
// The shuttle runs over lines 0 .. n - 2 and turns at both ends without repeating one.
constexpr int MIN_CONTROL_POINTS = 3;
} // namespace

void Cyclist::Describe(engine::core::TypeBuilder<Cyclist>& t) {
    t.Field("puppet", &Cyclist::puppet)
        .Field<engine::core::Ref<engine::core::Transform>>("model", &Cyclist::model)
        .Field("currentBotControlPointIdx", &Cyclist::currentBotControlPointIdx)
        .Field("target", &Cyclist::target)
        .Field("controlPointsDirection", &Cyclist::controlPointsDirection)
        .Field<float>("DistanceToTargetThreshold", &Cyclist::DistanceToTargetThreshold);
    DescribePathFields(t);
    t.Field("heightOffset", &Cyclist::heightOffset).Field("speed", &Cyclist::speed).Method("NextControlPoint", &Cyclist::NextControlPoint);
}

void Cyclist::Start() {
    // This replaces a speed set on the field earlier, so tuning decides the pace.
    speed = tuning::RemoteSettingsValues::BARRIERS_16_SPEED;
}

void Cyclist::NextControlPoint() {
    const race::GameManager* race = race::GameManager::Instance();
    const int count = race ? int(race->botControlPoints.size()) : 0;
    // With two points, the turn at the upper end would give index count - 3 = -1 and read outside
    // the list.
    if (count < MIN_CONTROL_POINTS) {
        if (!warnedFewControlPoints)
            engine::core::Log::Error("Cyclist on " + GetSceneObject().Path() + ": the race has " + std::to_string(count) +
                                     " bot control points, at least 3 are needed to ride between them; he keeps his goal");
        warnedFewControlPoints = true;
        return;
    }
    // The index steps first and is then folded back at the ends. With 5 points the lines used are
    // 0 to 3: going up from 3 gives 4, which becomes 2 with direction -1; going down from 0 gives
    // -1, which becomes 1 with direction +1.
    currentBotControlPointIdx += controlPointsDirection;
    if (currentBotControlPointIdx < 0) {
        currentBotControlPointIdx = 1;
        controlPointsDirection = -controlPointsDirection;
    } else if (currentBotControlPointIdx > count - 2) {
        currentBotControlPointIdx = count - 3;
        controlPointsDirection = -controlPointsDirection;
    }
    rivals::BotControlPoint* line = race->botControlPoints[size_t(currentBotControlPointIdx)].Get();
    // The index has already moved on here, so a later call tries the line after the missing one.
    if (!line) {
        engine::core::Log::Error("Cyclist on " + GetSceneObject().Path() + ": bot control point " +
                                 std::to_string(currentBotControlPointIdx) + " is gone; he keeps his goal");
        return;
    }
    target = rivals::BotControlPoint::GetRandomPosition(*line);
    // If the search fails, the random position on the line stays the goal as it is.
    if (SampleNavMesh(target)) target = navHit.position;
}

void Cyclist::Update() {
    if (!model || !Riding()) return;
    // The goal is renewed before steering, so the turn in this frame is already towards the new
    // one.
    if (glm::distance(model->Position(), target) < DistanceToTargetThreshold) NextControlPoint();
    SteerTowards(target);
    // The step follows the model's facing, not the straight line to the goal, so SteerTowards
    // alone shapes the path.
    if (speed > 0) model->SetPosition(model->Position() + model->Forward() * (speed * engine::core::Time::DeltaTime()));
    DrawDebugPath();
}

void Cyclist::LateUpdate() {
    // The offset is added to the mesh point, not to the old position, so it does not build up from
    // frame to frame.
    if (model && Riding() && SampleNavMesh(model->Position())) model->SetPosition(navHit.position + heightOffset);
}

} // namespace lurch::game::hazards
