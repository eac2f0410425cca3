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
    // Before a step it also applies pending MovePosition/MoveRotation, freezes bodies whose
    // state or forces are not finite or that left the bounds, and notes each body's velocity
    // for the contact reports.
    void ReadTransforms(bool beforeStep);
    // After a step: freezes bodies the step broke, writes the others' poses to their
    // transforms, parents before children.
    void WriteBack();

private:
    // Why the body must leave the simulation, or null.
    const char* Fault(const BodyRecord& record, bool beforeStep) const;
    void Teleport(BodyRecord& record, const btTransform& objectPose);
    void PlaceFollowers(BodyRecord& record);
    WorldImpl& world;
};

} // namespace lurch::engine::physics::detail
