/*
 * Drops, pushes, freezes and reparents rigid bodies in a simulated world and compares the outcome
 * with figures worked out by hand. The tests build a scene through the fixture's helpers, advance
 * it with Step, then read the transform through Position and the simulated state through Body.
 * Much of what they pin down is the exchange between the two: a pose set by script has to reach
 * the body, and a simulated pose has to come back to the transform unchanged. 120 steps make one
 * second, so the step counts are chosen to cover a fall, a settling time or Bullet's delay before
 * sleep.
 */
#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/MeshCollider.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace lurch::engine::physics::testing {
namespace {

using BodyTest = PhysicsFixture;

// Resting penetration and solver slop stay well under a centimetre.
constexpr float REST_TOLERANCE = 0.01f;

// One row of the drop table. The function pointer lets each row attach and set up its own collider
// while the test body stays the same; the lambdas capture nothing, which is what lets them convert
// to a plain pointer.
struct DropCase {
    const char* name;
    Vec3 scale;
    void (*add)(SceneObject&);
    float restHeight; // of the object's origin above the floor top
};

// The rest height is the distance from the object's origin down to the collider's lowest point,
// scale included. A 1 m box scaled by 3 in y gives 1 · 3 / 2 = 1.5.
const DropCase DROP_CASES[] = {
    {"unit box", Vec3(1), [](SceneObject& o) { o.AddComponent<BoxCollider>().SetSize(Vec3(1)); }, 0.5f},
    {"flat box", Vec3(1), [](SceneObject& o) { o.AddComponent<BoxCollider>().SetSize(Vec3(2, 0.2f, 1)); }, 0.1f},
    {"box scaled by its object", Vec3(1, 3, 1), [](SceneObject& o) { o.AddComponent<BoxCollider>().SetSize(Vec3(1)); }, 1.5f},
    {"box with its centre raised", Vec3(1),
     [](SceneObject& o) {
         auto& box = o.AddComponent<BoxCollider>();
         box.SetSize(Vec3(1));
         // Raising the centre by 0.3 puts the bottom face at 0.3 - 0.5 = -0.2 from the origin, so
         // the origin comes to rest 0.2 above the floor.
         box.SetCenter(Vec3(0, 0.3f, 0));
     },
     0.2f},
    {"sphere", Vec3(1), [](SceneObject& o) { o.AddComponent<SphereCollider>().SetRadius(0.3f); }, 0.3f},
    {"capsule lying along X", Vec3(1),
     [](SceneObject& o) {
         auto& capsule = o.AddComponent<CapsuleCollider>();
         capsule.SetRadius(0.25f);
         capsule.SetHeight(1.5f);
         // Direction 0 lays the long axis along X, so only the radius counts for the rest height.
         // Standing upright, the capsule would rest at half its height, 0.75.
         capsule.SetDirection(0);
     },
     0.25f},
};

TEST_F(BodyTest, DroppedShapesRestAtTheHeightTheirColliderImplies) {
    Floor(0);
    std::vector<SceneObject*> dropped;
    for (size_t i = 0; i < std::size(DROP_CASES); ++i) {
        // Spacing of 3 m, from x = -8 to x = 7 for the six rows, keeps the shapes from touching;
        // the widest is 2 m across.
        SceneObject& o = Object(DROP_CASES[i].name, Vec3(float(i) * 3 - 8, 1.5f, 0));
        o.GetTransform().SetLocalScale(DROP_CASES[i].scale);
        DROP_CASES[i].add(o);
        o.AddComponent<Rigidbody>();
        dropped.push_back(&o);
    }
    // Two seconds. A fall from 1.5 m takes at most about 0.55 s, which leaves the rest for
    // settling.
    Step(240);
    for (size_t i = 0; i < dropped.size(); ++i) {
        SCOPED_TRACE(DROP_CASES[i].name);
        EXPECT_NEAR(Position(*dropped[i]).y, DROP_CASES[i].restHeight, REST_TOLERANCE);
        // The height alone could match while a shape is still rocking or bouncing through it, so
        // the speed is checked too.
        EXPECT_LT(glm::length(Body(*dropped[i]).Velocity()), 0.05f) << "at rest";
    }
}

TEST_F(BodyTest, CollidersOnChildrenFormOneCompoundBody) {
    Floor(0);
    // A dumbbell: two balls on child objects, 1 m to either side of a body with no collider.
    SceneObject& bar = Object("bar", Vec3(0, 2, 0));
    // The body is added before any collider exists beneath it, so the balls have to join a body
    // that is already there.
    Rigidbody& body = bar.AddComponent<Rigidbody>();
    for (float side : {-1.0f, 1.0f}) {
        SceneObject& end = Object(side < 0 ? "left" : "right", Vec3(side, 2, 0), &bar.GetTransform());
        end.AddComponent<SphereCollider>().SetRadius(0.25f);
    }
    SceneObject& left = bar.GetTransform().Find("left")->GetSceneObject();
    Collider& leftBall = *left.GetComponent<Collider>();
    // Asked before the first step: the link from a child's collider to the body above it must not
    // depend on the simulation having run.
    EXPECT_EQ(leftBall.AttachedRigidbody(), &body);
    EXPECT_EQ(&leftBall.Root(), &bar.GetTransform());
    Step(240);
    EXPECT_NEAR(Position(bar).y, 0.25f, REST_TOLERANCE) << "both balls carry the bar";
    EXPECT_NEAR(Position(left).y, 0.25f, REST_TOLERANCE);
    EXPECT_NEAR(Position(left).x, -1, REST_TOLERANCE) << "the child keeps its place on the body";
    // The centre of mass sits between the balls, so the bar lands level.
    EXPECT_NEAR(body.WorldCenterOfMass().x, 0, REST_TOLERANCE);
}

TEST_F(BodyTest, ScriptMovedTransformTeleportsTheBody) {
    Floor(0);
    SceneObject& box = Box("box", Vec3(0, 0.5f, 0), Vec3(1));
    Step(60);
    // Moves the transform without telling the body. The next step has to notice the difference and
    // take the new pose as its starting point.
    box.GetTransform().SetPosition(Vec3(5, 3, 0));
    Step(1);
    EXPECT_NEAR(Position(box).x, 5, 1e-4f) << "jumped, not dragged";
    // The looser tolerance leaves room for the one step of falling that follows the jump, about
    // 9.81 / 120² = 0.0007 m.
    EXPECT_NEAR(Position(box).y, 3, 0.01f);
    Step(120);
    EXPECT_NEAR(Position(box).y, 0.5f, REST_TOLERANCE) << "fell again from the new place";
}

// The rigs carry no body and stay put, so the boxes fall beneath a fixed parent that is turned by
// 30 degrees and scaled. A world pose has to be converted into that parent's space on every write,
// and an error in the conversion would show as sideways drift or a wrong height.
TEST_F(BodyTest, BodyUnderATurnedOrScaledParentIsWrittenBackInWorldSpace) {
    Floor(0);
    struct Case {
        float parentScale;
        float restHeight; // the unit box is scaled with its parent
    };
    const Case cases[] = {{1, 0.5f}, {2, 1.0f}, {0.5f, 0.25f}};
    std::vector<SceneObject*> boxes;
    for (size_t i = 0; i < std::size(cases); ++i) {
        SceneObject& rig = Object("rig" + std::to_string(i), Vec3(float(i) * 4, 3, 0));
        rig.GetTransform().SetEulerAngles(Vec3(0, 30, 0));
        rig.GetTransform().SetLocalScale(Vec3(cases[i].parentScale));
        SceneObject& box = Object("box", Vec3(float(i) * 4 + 0.5f, 4, 0.5f), &rig.GetTransform());
        box.AddComponent<BoxCollider>();
        box.AddComponent<Rigidbody>();
        boxes.push_back(&box);
    }
    // 3.5 seconds: the longest fall, 3.75 m for the half-size box, takes under 0.9 s, and Bullet
    // then wants two seconds of stillness before a body sleeps.
    Step(420);
    for (size_t i = 0; i < boxes.size(); ++i) {
        SCOPED_TRACE(cases[i].parentScale);
        EXPECT_NEAR(Position(*boxes[i]).y, cases[i].restHeight, REST_TOLERANCE);
        EXPECT_NEAR(Position(*boxes[i]).x, float(i) * 4 + 0.5f, REST_TOLERANCE) << "straight down";
        // Each write must read back as the pose it was: a mismatch would count as a script
        // move every step, and a body teleported every step never falls asleep.
        EXPECT_TRUE(Body(*boxes[i]).IsSleeping());
    }
}

TEST_F(BodyTest, BodyGivenToAnObjectAboveAnotherBodyIsWrittenBackBeforeIt) {
    // The child is written relative to its parent: written first, it would be placed against
    // where the parent was before the step, and then teleported there by the next step.
    SceneObject& top = Object("top", Vec3(0, 10, 0));
    SceneObject& below = Object("below", Vec3(2, 10, 0), &top.GetTransform());
    below.AddComponent<SphereCollider>().SetRadius(0.5f);
    Rigidbody& belowBody = below.AddComponent<Rigidbody>();
    // This step makes the child's body older than its parent's, so writing bodies back in the
    // order they were created would handle the child first.
    Step(1);
    top.AddComponent<SphereCollider>().SetRadius(0.5f);
    top.AddComponent<Rigidbody>();
    for (int i = 0; i < 30; ++i) {
        Step(1);
        // The sphere is centred on its object, so the centre of mass and the transform must
        // coincide. Checking after every step catches an error that a later step could hide.
        ASSERT_LT(glm::distance(Position(below), belowBody.WorldCenterOfMass()), 1e-4f) << "after step " << i;
    }
    // Free fall from rest, step by step: after k steps it has dropped g·dt²·k(k+1)/2.
    auto dropped = [](int k) { return 9.81f * float(STEP * STEP) * float(k * (k + 1)) / 2; };
    // The child has fallen for one step more than the parent: 31 steps give 0.338 m and 30 steps
    // give 0.317 m. The gap of 0.021 m is far above the tolerance, so a child carried along by its
    // parent's fall would be noticed.
    EXPECT_NEAR(Position(below).y, 10 - dropped(31), 1e-3f);
    EXPECT_NEAR(Position(top).y, 10 - dropped(30), 1e-3f);
}

TEST_F(BodyTest, SiblingBodiesUnderASpinningBodyAreEachWrittenWhereTheySimulate) {
    // Each child is placed against its parent's pose after the step, the second as the first.
    for (float rigScale : {1.0f, 2.0f}) {
        SCOPED_TRACE(rigScale);
        // The first round's objects are still in the world during the second, so each rig gets its
        // own place, at x = 10 and x = 20.
        float x = rigScale * 10;
        SceneObject& rig = Object("rig", Vec3(x, 10, 0));
        rig.GetTransform().SetEulerAngles(Vec3(0, 30, 0));
        rig.GetTransform().SetLocalScale(Vec3(rigScale));
        SceneObject& top = Object("top", Vec3(x, 10, 0), &rig.GetTransform());
        top.AddComponent<SphereCollider>().SetRadius(0.25f);
        // The spin turns the parent by about 0.9 radians over the 30 steps, so a child placed
        // against an outdated parent pose would end up visibly off.
        top.AddComponent<Rigidbody>().SetAngularVelocity(Vec3(0, 3, 2));
        std::vector<Rigidbody*> children;
        for (float side : {-1.0f, 1.0f}) {
            SceneObject& child = Object("child", Vec3(x + side * rigScale, 10, 0), &top.GetTransform());
            child.AddComponent<SphereCollider>().SetRadius(0.25f);
            children.push_back(&child.AddComponent<Rigidbody>());
            // Opposite vertical speeds give the two children different paths, so one child's pose
            // cannot pass for the other's.
            children.back()->SetVelocity(Vec3(0, side, 0));
        }
        for (int i = 0; i < 30; ++i) {
            Step(1);
            for (Rigidbody* child : children)
                ASSERT_LT(glm::distance(child->GetTransform().Position(), child->WorldCenterOfMass()), 1e-4f)
                    << "after step " << i;
        }
    }
}

TEST_F(BodyTest, ScriptMovedScenerySupportsBodiesWhereItIsNow) {
    SceneObject& ledge = Floor(0, "ledge");
    SceneObject& box = Box("box", Vec3(0, 0.5f, 0), Vec3(1));
    // A quarter of a second, too short for the box to fall asleep, so it is still awake when its
    // support moves away.
    Step(30);
    ledge.GetTransform().SetPosition(Vec3(0, -2.5f, 0)); // top now at -2
    Step(120);
    // The ledge's top is now at -2 and half the box is 0.5, hence -1.5.
    EXPECT_NEAR(Position(box).y, -1.5f, REST_TOLERANCE);
}

TEST_F(BodyTest, KinematicMovePositionReachesItsTargetAndPushes) {
    Floor(0);
    SceneObject& pusher = Box("pusher", Vec3(-2, 0.5f, 0), Vec3(1));
    Body(pusher).SetIsKinematic(true);
    SceneObject& ball = Ball("ball", Vec3(0, 0.3f, 0), 0.3f);
    Step(10);
    for (int i = 1; i <= 60; ++i) {
        // A new target is given before each step, and 60 moves of 0.05 m lead from -2 to 1. The
        // pusher's front face starts at -1.5 and the ball's near side at -0.3, so they meet after
        // about 24 steps.
        Body(pusher).MovePosition(Vec3(-2 + 0.05f * float(i), 0.5f, 0)); // 6 m/s
        Step(1);
    }
    EXPECT_NEAR(Position(pusher).x, 1, 1e-4f) << "the transform follows the kinematic move";
    EXPECT_NEAR(Position(pusher).y, 0.5f, 1e-4f) << "gravity does not act on it";
    // The pusher's front face ends at 1 + 0.5 = 1.5, so a ball beyond that has been pushed and not
    // passed through.
    EXPECT_GT(Position(ball).x, 1.5f) << "the ball was shoved ahead of it";
}

struct ForceCase {
    ForceMode mode;
    float expectedSpeed; // after one step, for a 2 kg body pushed with 6 (in the mode's unit)
};

TEST_F(BodyTest, ForceModesChangeVelocityByTheirDefinition) {
    const float dt = float(STEP);
    const ForceCase cases[] = {
        {ForceMode::Force, 6 / 2.0f * dt},
        {ForceMode::Acceleration, 6 * dt},
        {ForceMode::Impulse, 6 / 2.0f},
        {ForceMode::VelocityChange, 6},
    };
    std::vector<Rigidbody*> bodies;
    for (size_t i = 0; i < std::size(cases); ++i) {
        Rigidbody& body = Body(Ball("b" + std::to_string(i), Vec3(float(i) * 3, 5, 0), 0.5f, 2));
        // Without gravity or a floor, the push is the only thing that changes the velocity.
        body.SetUseGravity(false);
        bodies.push_back(&body);
    }
    for (size_t i = 0; i < std::size(cases); ++i) bodies[i]->AddForce(Vec3(6, 0, 0), cases[i].mode);
    Step(1);
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(int(cases[i].mode));
        EXPECT_NEAR(bodies[i]->Velocity().x, cases[i].expectedSpeed, 1e-4f);
    }
    Step(1);
    EXPECT_NEAR(bodies[0]->Velocity().x, cases[0].expectedSpeed, 1e-4f) << "a force lasts one step";
}

TEST_F(BodyTest, ForceOffTheCentreAlsoTurnsTheBody) {
    Rigidbody& body = Body(Box("box", Vec3(0, 5, 0), Vec3(1)));
    body.SetUseGravity(false);
    // The point lies on the box's +x face, 0.5 m from the centre and level with it, so the same
    // impulse must both move the box and spin it about y.
    body.AddForceAtPosition(Vec3(0, 0, 10), Vec3(0.5f, 5, 0), ForceMode::Impulse);
    Step(1);
    EXPECT_NEAR(body.Velocity().z, 10, 1e-3f);
    // Torque r × J = (0.5, 0, 0) × (0, 0, 10) = (0, -5, 0); a unit box has I = 1/6 kg·m².
    EXPECT_NEAR(body.AngularVelocity().y, -30, 0.05f);
}

TEST_F(BodyTest, FrozenAxesDoNotMove) {
    Floor(0);
    SceneObject& box = Box("box", Vec3(0, 0.5f, 0), Vec3(1));
    Rigidbody& body = Body(box);
    body.SetConstraints(RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezeRotation);
    Step(10);
    // VelocityChange ignores the mass, so this asks for 5 m/s along both x and z; only the z part
    // may survive the constraint.
    body.AddForce(Vec3(5, 0, 5), ForceMode::VelocityChange);
    body.AddTorque(Vec3(0, 50, 0), ForceMode::VelocityChange);
    Step(30);
    EXPECT_NEAR(Position(box).x, 0, 1e-5f);
    // Unhindered, the box would travel 5 · 0.25 = 1.25 m; the lower bound leaves room for friction
    // with the floor.
    EXPECT_GT(Position(box).z, 0.5f) << "the free axis still moves";
    EXPECT_NEAR(glm::length(body.AngularVelocity()), 0, 1e-5f);
    // A quaternion and its negative stand for the same rotation, so the absolute value of w is
    // compared: 1 means not turned at all.
    EXPECT_NEAR(std::abs(box.GetTransform().Rotation().w), 1, 1e-5f);
}

TEST_F(BodyTest, DragDecaysSpeedExponentially) {
    Rigidbody& body = Body(Ball("ball", Vec3(0, 5, 0), 0.5f));
    body.SetUseGravity(false);
    body.SetDrag(1);
    body.SetVelocity(Vec3(10, 0, 0));
    Step(120); // one second
    // The expected speed is 3.679. Merely taking 1/120 off the speed at each step would give about
    // 3.663, outside the tolerance, so the decay has to be truly exponential.
    EXPECT_NEAR(body.Velocity().x, 10 * std::exp(-1.0f), 0.01f);
}

TEST_F(BodyTest, SleepingBodyStaysUntilWokenAndKeepAwakeWithZeroThreshold) {
    SceneObject& sleeper = Ball("sleeper", Vec3(0, 5, 0), 0.5f);
    SceneObject& restless = Ball("restless", Vec3(3, 0.5f, 0), 0.5f);
    Floor(0);
    Body(restless).SetSleepThreshold(0);
    Body(sleeper).Sleep();
    Step(60);
    EXPECT_TRUE(Body(sleeper).IsSleeping());
    EXPECT_NEAR(Position(sleeper).y, 5, 1e-5f) << "asleep in mid-air";
    Body(sleeper).WakeUp();
    // The 4.5 m fall takes nearly one second of these two, so the ball has been still for only
    // about one second and must not be asleep yet.
    Step(240);
    EXPECT_FALSE(Body(sleeper).IsSleeping());
    EXPECT_NEAR(Position(sleeper).y, 0.5f, REST_TOLERANCE);
    Step(300); // past Bullet's two seconds of stillness
    EXPECT_TRUE(Body(sleeper).IsSleeping()) << "a body at rest falls asleep";
    EXPECT_FALSE(Body(restless).IsSleeping()) << "a zero threshold keeps it awake";
}

TEST_F(BodyTest, SwitchingKinematicOnHoldsTheBodyAndOffLetsItFall) {
    SceneObject& box = Box("box", Vec3(0, 5, 0), Vec3(1));
    Step(30);
    Body(box).SetIsKinematic(true);
    // The pose at the moment of switching is the reference: the body must neither move on from it
    // nor keep the speed it had gained.
    float held = Position(box).y;
    Step(60);
    EXPECT_EQ(Position(box).y, held);
    EXPECT_EQ(Body(box).Velocity(), Vec3(0));
    Body(box).SetIsKinematic(false);
    Step(30);
    // A quarter of a second from rest covers about 0.31 m. Had the earlier fall's 2.45 m/s been
    // kept, the box would be some 0.6 m lower.
    EXPECT_NEAR(Position(box).y, held - 0.5f * 9.81f * 0.25f * 0.25f, 0.02f) << "falls from rest";
}

TEST_F(BodyTest, MassZeroBecomesTheSmallestStableMassAndBadValuesAreRefused) {
    Rigidbody& body = Body(Ball("ball", Vec3(0, 5, 0), 0.5f, 3));
    body.SetMass(0);
    // Mass reports what was asked for, while SimulatedMass reports what the solver is given; a
    // dynamic body must not reach it with zero mass.
    EXPECT_EQ(body.Mass(), 0);
    EXPECT_EQ(body.SimulatedMass(), Rigidbody::MIN_DYNAMIC_MASS);
    core::LogCapture log;
    body.SetMass(-1);
    // NaN compares false with everything, so a plain test for a negative mass would let it
    // through.
    body.SetMass(std::nanf(""));
    body.SetDrag(-2);
    EXPECT_EQ(body.Mass(), 0);
    EXPECT_EQ(body.Drag(), 0);
    // One error for each refused call. The capture starts after SetMass(0), so that call cannot
    // add to the count.
    EXPECT_EQ(log.Messages(core::LogLevel::Error).size(), 3u);
    EXPECT_TRUE(log.Contains("ball")) << "the message names the object";
    body.SetIsKinematic(true);
    EXPECT_EQ(body.SimulatedMass(), 0);
}

TEST_F(BodyTest, HeavyBodyMadeWeightlessWhileRestingStaysAtRest) {
    Floor(0);
    SceneObject& crate = Box("crate", Vec3(0, 0.5f, 0), Vec3(1), 50);
    Step(60);
    Body(crate).SetMass(0); // in place, while the floor is holding 50 kg up
    float fastest = 0;
    for (int i = 0; i < 30; ++i) {
        // The peak speed is tracked at every step because a short kick could settle again before
        // the final height is checked. Holding 50 kg for one step takes an impulse of about 4.1
        // N·s, which would throw a very light body if it were applied again.
        Step(1);
        fastest = std::max(fastest, glm::length(Body(crate).Velocity()));
    }
    EXPECT_LT(fastest, 0.5f);
    EXPECT_NEAR(Position(crate).y, 0.5f, REST_TOLERANCE);
}

TEST_F(BodyTest, DynamicMeshColliderIsRefusedWithAMessage) {
    // Capturing starts before the components are added, so the message is caught whether it is
    // logged on adding or during the step.
    core::LogCapture log;
    SceneObject& o = Object("rock", Vec3(0, 2, 0));
    o.AddComponent<MeshCollider>().SetMesh({Vec3(0), Vec3(1, 0, 0), Vec3(0, 0, 1)}, {0, 1, 2});
    o.AddComponent<Rigidbody>();
    Step(1);
    EXPECT_TRUE(log.Contains("MeshCollider on rock")) << "named";
    EXPECT_LT(Position(o).y, 2) << "the body itself still simulates";
}

TEST_F(BodyTest, DisabledBodyLeavesItsCollidersAsSceneryAndReenabledFallsAgain) {
    Floor(0);
    SceneObject& box = Box("box", Vec3(0, 3, 0), Vec3(1));
    Rigidbody& body = Body(box);
    body.SetEnabled(false);
    Step(60);
    // Exact equality is meant: with the body disabled, nothing should write to the transform at
    // all.
    EXPECT_EQ(Position(box).y, 3) << "without its body the box is static";
    EXPECT_EQ(box.GetComponent<Collider>()->AttachedRigidbody(), nullptr);
    body.SetEnabled(true);
    Step(120);
    EXPECT_NEAR(Position(box).y, 0.5f, REST_TOLERANCE);
}

TEST_F(BodyTest, ComponentsEnabledBeforeTheWorldExistJoinIt) {
    // Drops the fixture's world but keeps the runtime, so the box and its body are set up with no
    // world to join.
    world.reset();
    SceneObject& box = Box("box", Vec3(0, 3, 0), Vec3(1));
    Body(box).SetVelocity(Vec3(1, 0, 0));
    // The new world has to find the components already living in the runtime and take over the
    // state they were given.
    world = std::make_unique<PhysicsWorld>(runtime);
    Floor(0);
    Step(120);
    EXPECT_NEAR(Position(box).y, 0.5f, REST_TOLERANCE);
    // The fall lasts about 0.71 s at 1 m/s, so the box passes 0.5 m before friction can slow it.
    EXPECT_GT(Position(box).x, 0.5f) << "the velocity set before joining was kept";
}

} // namespace
} // namespace lurch::engine::physics::testing
