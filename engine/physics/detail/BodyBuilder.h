#pragma once
// Turns body and collider records into Bullet objects and back. Private to the module.
namespace lurch::engine::physics::detail {

class WorldImpl;
struct BodyRecord;
struct ColliderRecord;

class BodyBuilder {
public:
    explicit BodyBuilder(WorldImpl& world) : world(world) {}

    // A body from its attached colliders, at its object's pose, in the world unless frozen.
    void Build(BodyRecord& record);
    // Takes the body out (its joints let go); velocities stay on the component.
    void Destroy(BodyRecord& record);
    // A static collider at its object's pose.
    void BuildStatic(ColliderRecord& record);
    // The collider's own Bullet object (static, or a trigger riding on a body), if any.
    void DestroyObject(ColliderRecord& record);

private:
    WorldImpl& world;
};

} // namespace lurch::engine::physics::detail
