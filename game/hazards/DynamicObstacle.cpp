/*
 * Keeps a model wandering by giving its path follower a new random goal whenever the last one is
 * reached or cannot be followed. Update turns the model along the follower's direction and decides
 * when SetNewPath is due; LateUpdate corrects the model's position against the navigation mesh.
 * Both searches write to the same navHit, so its content is good only until the next search.
 */
#include "game/hazards/DynamicObstacle.h"

#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "game/hazards/LookRotation.h"

namespace lurch::game::hazards {

using engine::core::Vec3;
using engine::navigation::NavMesh;

namespace {
constexpr float NAV_SEARCH_RADIUS = 35;
} // namespace

void DynamicObstacle::Describe(engine::core::TypeBuilder<DynamicObstacle>& type) {
    type.Field("characterPathfinder3D", &DynamicObstacle::characterPathfinder3D)
        .Field("pathfinderTarget", &DynamicObstacle::pathfinderTarget)
        .Field("characterModel", &DynamicObstacle::characterModel)
        .Method("SetNewPath", &DynamicObstacle::SetNewPath);
}

void DynamicObstacle::SetNewPath() {
    if (!pathfinderTarget) pathfinderTarget = &GetRuntime().CreateObject("Dynamic obstacle path target");
    const engine::core::Transform* model = characterModel.Get();
    // Wandering is measured from the model when there is one, because the model can stand
    // elsewhere than this object.
    const Vec3 from = model ? model->Position() : GetTransform().Position();
    Vec3 p = from + engine::core::Random::Global().InsideUnitSphere() * WANDER_RADIUS;
    p.y = from.y;
    // With no mesh in reach the spot itself is used; no path leads there, so the next frame
    // picks another.
    NavMesh::SamplePosition(p, NAV_SEARCH_RADIUS, &navHit);
    pathfinderTarget->GetTransform().SetPosition(navHit.hit ? navHit.position : p);
    if (engine::navigation::PathFollower* follower = characterPathfinder3D.Get())
        follower->SetDestination(pathfinderTarget.Get());
}

void DynamicObstacle::Start() { SetNewPath(); }

void DynamicObstacle::Update() {
    engine::navigation::PathFollower* follower = characterPathfinder3D.Get();
    engine::core::Transform* model = characterModel.Get();
    if (!follower || !model) return;
    const Vec3 direction = follower->Direction();
    // Dropping the vertical part keeps the model upright on slopes.
    if (auto facing = LookRotation({direction.x, 0, direction.z})) model->SetRotation(*facing);
    // The null test must come first, since the distance test reads the target. A follower with no
    // corners has no path to walk, so waiting for an arrival would leave the model standing.
    if (!pathfinderTarget ||
        glm::distance(model->Position(), pathfinderTarget->GetTransform().Position()) <= follower->cornerThreshold ||
        follower->Corners().empty())
        SetNewPath();
}

void DynamicObstacle::LateUpdate() {
    engine::core::Transform* model = characterModel.Get();
    if (!model) return;
    // With no mesh within the search radius there is nowhere to put the model, so it stays where
    // it is.
    if (!NavMesh::SamplePosition(model->Position(), NAV_SEARCH_RADIUS, &navHit)) return;
    // The distance includes height: a model 0.2 away is left alone, one 0.5 away is moved to the
    // nearest mesh point found.
    if (glm::distance(model->Position(), navHit.position) > OFF_MESH_TOLERANCE) model->SetPosition(navHit.position);
}

void DynamicObstacle::OnDestroy() {
    // The target was created apart from this object, so it has to be destroyed explicitly.
    if (engine::core::SceneObject* target = pathfinderTarget.Get()) GetRuntime().Destroy(target);
}

} // namespace lurch::game::hazards
