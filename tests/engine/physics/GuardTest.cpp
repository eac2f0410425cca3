/*
 * Checks what the world does with a body whose state stops being usable, either through a NaN or
 * by flying too far. The first test runs one scene per entry of a table of poisons, and looks both
 * at the poisoned body and at its neighbours, which must go on as normal. The second runs in a
 * world with a small bound, and also shows how a frozen body is brought back. A log capture is
 * opened before the bad step in both, so that the report can be checked.
 */
#include <cmath>

#include "engine/core/Log.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace lurch::engine::physics::testing {
namespace {

using GuardTest = PhysicsFixture;

constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

struct Poison {
    const char* what;
    void (*apply)(SceneObject&);
};

// The lambdas capture nothing, which lets them convert to the plain function pointers in Poison.
// Each expects an object with a Rigidbody, apart from the last, which writes the transform.
const Poison POISONS[] = {
    {"velocity", [](SceneObject& o) { o.GetComponent<Rigidbody>()->SetVelocity(Vec3(NaN, 0, 0)); }},
    {"angular velocity", [](SceneObject& o) { o.GetComponent<Rigidbody>()->SetAngularVelocity(Vec3(0, NaN, 0)); }},
    {"force", [](SceneObject& o) { o.GetComponent<Rigidbody>()->AddForce(Vec3(0, NaN, 0)); }},
    {"transform", [](SceneObject& o) { o.GetTransform().SetPosition(Vec3(NaN)); }},
};

TEST_F(GuardTest, NonFiniteBodyIsFrozenAndLoggedWhileTheOthersGoOn) {
    for (const Poison& poison : POISONS) {
        SCOPED_TRACE(poison.what);
        Floor(0);
        SceneObject& root = Object("runner", Vec3(0));
        SceneObject& bad = Box("bad", Vec3(0, 0.5f, 0), Vec3(1));
        // The parent is there for the path in the log: the report must say "runner/bad", not just
        // "bad".
        bad.GetTransform().SetParent(&root.GetTransform());
        SceneObject& leaning = Box("leaning", Vec3(0, 1.5f, 0), Vec3(1)); // rests on the bad one
        SceneObject& falling = Ball("falling", Vec3(5, 10, 0), 0.5f);
        Step(30);
        Vec3 before = Position(bad);
        // A new capture for each poison, so the count of one error below covers this pass alone.
        core::LogCapture log;
        poison.apply(bad);
        Step(1);
        EXPECT_TRUE(Body(bad).IsFrozen());
        EXPECT_TRUE(log.Contains("runner/bad")) << "names the object by its path";
        Step(60);
        EXPECT_EQ(log.Messages(core::LogLevel::Error).size(), 1u) << "once";
        // The transform poison overwrites the position itself with NaN, so there is no old place
        // to compare, and NaN never equals NaN.
        if (std::string(poison.what) != "transform") {
            EXPECT_EQ(Position(bad), before) << "stays where it was";
        }
        EXPECT_FALSE(Body(leaning).IsFrozen());
        EXPECT_TRUE(std::isfinite(Position(leaning).y));
        EXPECT_NEAR(Position(leaning).y, 0.5f, 0.01f) << "its support left the simulation; it fell to the floor";
        // 30 + 1 + 60 steps have run, so t is about 0.758 s, the drop about 2.82 m and the
        // expected height about 7.18 m.
        float t = 91 / 120.0f; // the ball has fallen freely since the start
        EXPECT_NEAR(Position(falling).y, 10 - 0.5f * 9.81f * t * t, 0.05f);
        // The next pass builds the same names in the same runtime, so leftovers would collide with
        // its scene.
        for (SceneObject* o : {&root, &leaning, &falling}) runtime.DestroyImmediate(o);
        runtime.DestroyImmediate(runtime.Find("floor"));
    }
}

class SmallWorldTest : public PhysicsFixture {
protected:
    // Static because it supplies the argument of the base constructor, before the fixture exists.
    static PhysicsSettings Small() {
        PhysicsSettings settings;
        settings.worldBound = 50;
        return settings;
    }
    SmallWorldTest() : PhysicsFixture(Small()) {}
};

TEST_F(SmallWorldTest, BodyThatLeavesTheBoundIsFrozenWhereItLeft) {
    SceneObject& rocket = Ball("rocket", Vec3(0), 0.5f);
    Body(rocket).SetUseGravity(false);
    Body(rocket).SetVelocity(Vec3(0, 0, 1200)); // 10 m per step
    core::LogCapture log;
    Step(10);
    EXPECT_TRUE(Body(rocket).IsFrozen());
    // Ten unhindered steps would carry it to 100. It can only be caught after a step has ended, so
    // one step of 10 m is allowed either way.
    EXPECT_NEAR(Position(rocket).z, 50, 10);
    EXPECT_TRUE(log.Contains("rocket"));
    EXPECT_EQ(Body(rocket).Velocity(), Vec3(0));
    // Disabling and enabling the body gives it another go.
    rocket.GetTransform().SetPosition(Vec3(0));
    // The position was put back to the origin first, so the step after enabling starts well inside
    // the bound of 50.
    Body(rocket).SetEnabled(false);
    Body(rocket).SetEnabled(true);
    Step(1);
    EXPECT_FALSE(Body(rocket).IsFrozen());
}

} // namespace
} // namespace lurch::engine::physics::testing
