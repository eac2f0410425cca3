#pragma once
// Turns joint records into Bullet constraints and keeps their settings current. Private to
// the module.
namespace lurch::engine::physics::detail {

class WorldImpl;
struct JointRecord;

class JointBuilder {
public:
    explicit JointBuilder(WorldImpl& world) : world(world) {}

    // After the record was queued: rebuilds the constraint if its frame changed, then applies
    // limits, springs, motors and targets.
    void Update(JointRecord& record);
    void Destroy(JointRecord& record);
    void DestroyConstraint(JointRecord& record);
    // Each step: the stand-in anchor follows its object; hinge springs push.
    void BeforeStep(JointRecord& record);
    // Right-handed angle (radians) of the connected body about a hinge's axis.
    static float HingeAngle(const JointRecord& record);

private:
    void Build(JointRecord& record);
    void Apply(JointRecord& record);
    void PlaceAnchor(JointRecord& record);
    WorldImpl& world;
};

} // namespace lurch::engine::physics::detail
