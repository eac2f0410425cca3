/*
 * Moves a bird between walking, resting and flying, with the flags idle and fly telling the three
 * apart. SetNewPath picks a goal and hands it to the path follower; Update notices the arrival and
 * calls ActivateIdle, and once the rest is over it sends the bird walking again. A take-off is
 * armed from outside through activateFlyTriggered and counted down in Update, which then calls
 * ActivateFly whether the bird was walking or resting.
 */
#include "game/hazards/Chicken.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "game/hazards/LookRotation.h"

namespace lurch::game::hazards {

using engine::core::Time;
using engine::core::Vec3;
using engine::navigation::NavMesh;

namespace {
constexpr float NAV_SEARCH_RADIUS = 35;
constexpr float LIFT_RATE = 5; // the bird rises or lands in 0.2 s
} // namespace

void Chicken::Describe(engine::core::TypeBuilder<Chicken>& type) {
    type.Field("characterPathfinder3D", &Chicken::characterPathfinder3D)
        .Field("pathfinderTarget", &Chicken::pathfinderTarget)
        .Field("chickenModel", &Chicken::chickenModel)
        .Field("idleTime", &Chicken::idleTime)
        .Field("idleTimer", &Chicken::idleTimer)
        .Field("idle", &Chicken::idle)
        .Field("flyHeight", &Chicken::flyHeight)
        .Field("flyT", &Chicken::flyT)
        .Field("fly", &Chicken::fly)
        .Field("activateFlyTimer", &Chicken::activateFlyTimer)
        .Field("activateFlyTime", &Chicken::activateFlyTime)
        .Field("activateFlyTriggered", &Chicken::activateFlyTriggered)
        .Field("animator", &Chicken::animator)
        .Method("SetNewPath", &Chicken::SetNewPath)
        .Method("ActivateFly", &Chicken::ActivateFly)
        .Method("ActivateIdle", &Chicken::ActivateIdle);
}

void Chicken::SetState(int animatorState) {
    if (engine::animation::Animator* a = animator.Get()) a->SetInt("state", animatorState);
}

void Chicken::SetNewPath(int animatorState) {
    SetState(animatorState);
    // One target object is made and then moved for each new path; OnDestroy removes it.
    if (!pathfinderTarget) pathfinderTarget = &GetRuntime().CreateObject("Chicken path target");
    const Vec3 here = GetTransform().Position();
    Vec3 p = here + engine::core::Random::Global().InsideUnitSphere() * WANDER_RADIUS;
    // The random offset is flattened to the bird's own height, so the mesh is searched around a
    // point level with it.
    p.y = here.y;
    // With no mesh in reach the spot itself is used: the follower then finds no path and the
    // bird stands until it is sent on again.
    NavMesh::SamplePosition(p, NAV_SEARCH_RADIUS, &navHit);
    pathfinderTarget->GetTransform().SetPosition(navHit.hit ? navHit.position : p);
    if (engine::navigation::PathFollower* follower = characterPathfinder3D.Get())
        follower->SetDestination(pathfinderTarget.Get());
}

// Clearing the trigger keeps the countdown from firing again next frame, and clearing idle makes
// Update watch for arrival instead of counting the rest.
void Chicken::ActivateFly() {
    activateFlyTimer = 0;
    activateFlyTriggered = false;
    idle = false;
    idleTimer = 0;
    if (engine::navigation::PathFollower* follower = characterPathfinder3D.Get()) follower->speed = 2;
    fly = true;
    SetNewPath(FLY);
}

void Chicken::ActivateIdle() {
    fly = false;
    idleTimer = 0;
    // Each rest sets idleTime anew, so a value given to the field beforehand does not outlast the
    // first landing or arrival.
    idleTime = REST_TIME;
    idle = true;
    if (engine::navigation::PathFollower* follower = characterPathfinder3D.Get()) follower->speed = 1;
    SetState(IDLE);
}

void Chicken::Start() { SetNewPath(WALK); }

void Chicken::Update() {
    // Until SetNewPath has made a target nothing below runs, the take-off countdown included.
    if (!pathfinderTarget) return;
    engine::navigation::PathFollower* follower = characterPathfinder3D.Get();
    const float dt = Time::DeltaTime();
    engine::core::Transform* model = chickenModel.Get();
    if (model && follower)
        if (auto facing = LookRotation(follower->Direction())) model->SetLocalRotation(*facing);
    // This runs ahead of the lift and the arrival test, so a take-off starts rising in the same
    // frame and is measured against its new goal.
    if (activateFlyTriggered) {
        activateFlyTimer += dt;
        if (activateFlyTimer > activateFlyTime) ActivateFly();
    }
    // flyT slides between 0 and 1 at the same rate both ways: a frame of 0.05 s moves it by 0.25,
    // so four such frames complete the lift. It keeps falling after ActivateIdle clears fly, so
    // the bird sinks while already resting.
    flyT = fly ? std::min(flyT + LIFT_RATE * dt, 1.0f) : std::max(flyT - LIFT_RATE * dt, 0.0f);
    if (model) model->SetLocalPosition({0, flyHeight * flyT, 0});
    if (idle) {
        idleTimer += dt;
        if (idleTimer > idleTime) {
            idle = false;
            SetNewPath(WALK);
        }
    } else {
        // Arrival uses the follower's own corner threshold, or 1 without a follower.
        const float arrival = follower ? follower->cornerThreshold : 1;
        if (glm::distance(GetTransform().Position(), pathfinderTarget->GetTransform().Position()) <= arrival)
            ActivateIdle();
    }
}

void Chicken::OnDestroy() {
    if (engine::core::SceneObject* target = pathfinderTarget.Get()) GetRuntime().Destroy(target);
}

} // namespace lurch::game::hazards
