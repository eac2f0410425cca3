#pragma once
// Moves poses between scene transforms and the simulation, and guards the step against
// bodies whose state went bad. Private to the module.
#include <LinearMath/btTransform.h>

namespace lurch::engine::physics::detail {

class WorldImpl;
struct BodyRecord;

class SceneSync {
public:
    explicit SceneSync(WorldImpl& world) : world(world) {}

    // Transforms moved by scripts: bodies teleport, scenery follows, layer changes apply.
    // Before a step, pending MovePosition/MoveRotation are applied too.
    void ReadTransforms(bool beforeStep);
    // Freezes bodies that are not finite or out of bounds. Before the step it also checks
    // the forces and notes each body's velocity for the contact reports.
    void Guard(bool beforeStep);
    // Simulated poses to the transforms, parents before children.
    void WriteBack();

private:
    void Teleport(BodyRecord& record, const btTransform& objectPose);
    void PlaceFollowers(BodyRecord& record);
    WorldImpl& world;
};

} // namespace lurch::engine::physics::detail
