#pragma once
// A wanderer (a pedestrian, say) that walks from one random spot within ten metres to the next
// for ever. The path follower on the same object does the walking; this faces the visible
// model along it and keeps the model on the navigation mesh when something has pushed it off.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/PathFollower.h"

namespace lurch::game::hazards {

class DynamicObstacle final : public engine::core::Component {
    LURCH_TYPE(DynamicObstacle)
public:
    static constexpr float WANDER_RADIUS = 10;
    // Farther than this from the mesh the model is put back on it; nearer is left alone.
    static constexpr float OFF_MESH_TOLERANCE = 0.3f;

    engine::core::Ref<engine::navigation::PathFollower> characterPathfinder3D;
    engine::core::Ref<engine::core::SceneObject> pathfinderTarget; // made on first use
    engine::core::Ref<engine::core::Transform> characterModel;

    void SetNewPath();

    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    engine::navigation::NavMeshHit navHit;
};

} // namespace lurch::game::hazards
