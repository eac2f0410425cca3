/*
 * Steps a busy scene from nothing more than once and compares the outcomes at the level of bits.
 * RunScene builds its own runtime and world, drops a loose pile and a chain, steps them, and reads
 * each body into a Snapshot before all of it is torn down. The test then sets two runs of equal
 * length against each other, and a long run against a one-step run. The bodies must be created,
 * joined and read in a fixed order, because the values are compared by position.
 */
#include <cstring>

#include "engine/physics/ConeTwistJoint.h"
#include "engine/physics/HingeJoint.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace lurch::engine::physics::testing {
namespace {

// Everything that says where the bodies are and how they move, bit for bit.
struct Snapshot {
    // Thirteen floats per body: position, rotation, velocity, angular velocity. Twelve pieces and
    // six links give 18 * 13 = 234.
    std::vector<float> values;
    std::vector<std::string> contacts;
    bool operator==(const Snapshot&) const = default;
};

// A pile of boxes and balls and a jointed chain thrown onto a floor, stepped from scratch.
Snapshot RunScene(int steps) {
    core::Runtime runtime;
    // Declared after the runtime it refers to, so it is destroyed first.
    PhysicsWorld world(runtime);
    SceneObject& floor = runtime.CreateObject("floor");
    floor.GetTransform().SetPosition(Vec3(0, -0.5f, 0));
    floor.AddComponent<BoxCollider>().SetSize(Vec3(30, 1, 30));
    // The log sits on the floor, so it records the hooks the floor receives, not contacts between
    // two pieces.
    auto& log = floor.AddComponent<ContactLog>();
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < 12; ++i) {
        SceneObject& o = runtime.CreateObject("piece" + std::to_string(i));
        // Three columns in x and two in z, each piece 0.7 m above the last: piece 4 starts at (0,
        // 3.4, 0). The different angles set below keep the landings from being symmetrical.
        o.GetTransform().SetPosition(Vec3(float(i % 3) * 0.6f - 0.6f, 0.6f + float(i) * 0.7f, float(i % 2) * 0.3f));
        o.GetTransform().SetEulerAngles(Vec3(float(i) * 17, float(i) * 31, 0));
        if (i % 2)
            o.AddComponent<BoxCollider>().SetSize(Vec3(0.5f, 0.4f, 0.6f));
        else
            o.AddComponent<SphereCollider>().SetRadius(0.3f);
        bodies.push_back(&o.AddComponent<Rigidbody>());
    }
    Rigidbody* previous = nullptr;
    for (int i = 0; i < 6; ++i) {
        SceneObject& link = runtime.CreateObject("link" + std::to_string(i));
        link.GetTransform().SetPosition(Vec3(3, 3 - 0.4f * float(i), 0));
        link.AddComponent<CapsuleCollider>().SetHeight(0.4f);
        link.GetComponent<CapsuleCollider>()->SetRadius(0.08f);
        Rigidbody& body = link.AddComponent<Rigidbody>();
        if (previous) {
            // Link 0 has nothing to hang from; after it, odd links get a cone-twist and even ones
            // a hinge. The casts give both arms of the conditional one type.
            Joint& joint = i % 2 ? static_cast<Joint&>(link.AddComponent<ConeTwistJoint>())
                                 : static_cast<Joint&>(link.AddComponent<HingeJoint>());
            // Link centres are 0.4 m apart, so 0.2 m above this link's centre is halfway to the
            // one before.
            joint.SetAnchor(Vec3(0, 0.2f, 0));
            joint.SetConnectedBody(previous);
        }
        body.SetVelocity(Vec3(-2, 0, 0.5f * float(i)));
        bodies.push_back(&body);
        previous = &body;
    }
    for (int i = 0; i < steps; ++i) runtime.Frame(1.0 / 120.0);
    Snapshot s;
    for (Rigidbody* b : bodies) {
        Vec3 p = b->Position(), v = b->Velocity(), w = b->AngularVelocity();
        Quat q = b->Rotation();
        s.values.insert(s.values.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w, v.x, v.y, v.z, w.x, w.y, w.z});
    }
    // The log belongs to a component of this local runtime, so its events are copied out before
    // the function returns.
    s.contacts = log.events;
    return s;
}

TEST(Determinism, TheSameSceneSteppedTwiceFromScratchEndsBitForBitTheSame) {
    Snapshot first = RunScene(300);
    Snapshot second = RunScene(300);
    ASSERT_EQ(first.values.size(), second.values.size());
    // Comparing bytes is stricter than comparing floats, where 0 equals -0. The sizes must be
    // known equal first, since memcmp reads the first run's length from both buffers.
    EXPECT_EQ(std::memcmp(first.values.data(), second.values.data(), first.values.size() * sizeof(float)), 0);
    EXPECT_EQ(first.contacts, second.contacts) << "the same reports in the same order";
    // Two empty logs would also be equal, so the check above proves something only if contacts
    // happened.
    EXPECT_FALSE(first.contacts.empty());
    // And the run did something: the pieces moved off their starting places.
    Snapshot early = RunScene(1);
    // The number of values depends on the bodies and not on the steps, so both buffers hold 234
    // floats and the length fits either.
    EXPECT_NE(std::memcmp(first.values.data(), early.values.data(), first.values.size() * sizeof(float)), 0);
}

} // namespace
} // namespace lurch::engine::physics::testing
