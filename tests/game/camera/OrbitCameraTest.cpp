// The orbit rig: its pose around the target, the yaw animation, pointer and yaw copying, the
// eased zoom, the pull-in in front of blocking scenery, the tilt frame and the update modes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Reflect.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/camera/OrbitCameraController.h"
#include "tests/game/camera/CameraTestSupport.h"

namespace lurch::game::camera::testing {
namespace {

using engine::physics::Physics;

// A layer index, not a mask: SetLayer takes it as it stands, while blockingLayers needs the bit 1u
// << WALLS, here 1u << 8.
constexpr int WALLS = 8;

// Each test builds a rig with Rig(), runs frames on the inherited runtime and reads the public
// fields and the transform back. Most expected numbers rest on the rig's default values, such as
// distance 10, zoomSpeed 10 and an offset of 1.5 upwards, so a changed default breaks tests that
// never mention it.
class OrbitCameraTest : public CameraTest {
protected:
    // The rig starts away from its target, so a pose that was never computed shows.
    OrbitCameraController& Rig(const std::function<void(OrbitCameraController&)>& setup = {}) {
        SceneObject& o = Object("rig", Vec3(5, 5, 5));
        // The target is assigned before setup runs, so a test can still replace it, as the ones
        // that set it to nullptr do.
        return Add<OrbitCameraController>(o, [&](OrbitCameraController& rig) {
            rig.target = &target.GetTransform();
            if (setup) setup(rig);
        });
    }

    // A wall across the line behind the target whose near face is the plane z = nearZ.
    SceneObject& Wall(float nearZ, int layer = WALLS) {
        // The box is 1 thick and centred half a unit behind nearZ. For nearZ = -6 the centre is at
        // -6.5 and the box spans -7 to -6, so the face towards the target lies exactly at nearZ.
        // Its 20 × 20 extent covers the sight line at height 1.5.
        SceneObject& wall = Object("wall", Vec3(0, 0, nearZ - 0.5f));
        wall.AddComponent<engine::physics::BoxCollider>().SetSize(Vec3(20, 20, 1));
        wall.SetLayer(layer);
        return wall;
    }

    static Vec3 Position(const OrbitCameraController& rig) { return rig.GetTransform().Position(); }
    static Vec3 Forward(const OrbitCameraController& rig) { return rig.GetTransform().Forward(); }

    // After the runtime, before it goes (PhysicsWorld.h).
    std::unique_ptr<engine::physics::PhysicsWorld> world = std::make_unique<engine::physics::PhysicsWorld>(runtime);
    // Stays at the origin unless a test moves it, so in those tests the rig's -z is its distance
    // while both angles are 0.
    SceneObject& target = Object("target");
};

TEST_F(OrbitCameraTest, SceneFilesNameTheFieldsInOrderAndTheUpdateModeByNameOrNumber) {
    // The comparison below covers order as well as spelling, so moving, renaming or adding a
    // reflected member fails here and this list has to change with it.
    const std::vector<std::string> expected = {
        "target", "rotationSpace", "updateMode", "lockCursor", "smoothFollow", "offset", "followSpeed",
        "rotationSensitivity", "yMinLimit", "yMaxLimit", "rotateAlways", "rotateOnLeftButton",
        "rotateOnRightButton", "rotateOnMiddleButton", "copyYAWfromTarget", "copyYAFoffset", "smoothCopyYAW",
        "smoothSpeedCopyYAW", "distance", "minDistance", "maxDistance", "zoomSpeed", "zoomSensitivity",
        "blockingLayers", "blockingRadius", "blockingSmoothTime", "blockedOffset", "x", "y", "distanceTarget"};
    std::vector<std::string> names;
    for (const auto* member : OrbitCameraController::StaticType().AllMembers()) names.push_back(member->name);
    EXPECT_EQ(names, expected);

    OrbitCameraController& rig = Rig();
    EXPECT_EQ(rig.updateMode, UpdateMode::LateUpdate);
    struct ModeCase {
        engine::core::Value value;
        UpdateMode mode;
    };
    // Each value differs from the mode before it, so a SetMember that reports success without
    // writing is caught. The last case leaves LateUpdate behind, which the loop over bad values
    // relies on.
    for (const ModeCase& c : {ModeCase{"FixedLateUpdate", UpdateMode::FixedLateUpdate}, ModeCase{1, UpdateMode::FixedUpdate},
                              ModeCase{"Update", UpdateMode::Update}, ModeCase{2, UpdateMode::LateUpdate}}) {
        SCOPED_TRACE(c.value.Describe());
        ASSERT_TRUE(engine::core::Reflect::SetMember(rig, "updateMode", c.value));
        EXPECT_EQ(rig.updateMode, c.mode);
    }
    // "Late" is only the beginning of a real name and 4 is outside the accepted numbers; both must
    // be refused with a message that names the enum, not matched loosely or clamped.
    for (const engine::core::Value& bad : {engine::core::Value("Late"), engine::core::Value(4)}) {
        engine::core::ReflectResult result = engine::core::Reflect::SetMember(rig, "updateMode", bad);
        EXPECT_FALSE(result) << bad.Describe();
        EXPECT_NE(result.message.find("UpdateMode"), std::string::npos) << result.message;
        EXPECT_EQ(rig.updateMode, UpdateMode::LateUpdate) << "a bad value leaves the mode";
    }
}

TEST_F(OrbitCameraTest, OrbitsTheTargetAtTheAnglesOnceTheDistanceHasSettled) {
    struct PoseCase {
        const char* name;
        Vec3 targetAt;
        float x, y;
        Vec3 position, forward;
    };
    // The expected position is the target plus the turned offset minus 10 times the forward
    // direction. At 30 degrees down the offset becomes (0, 1.299, 0.75) and forward is (0, -0.5,
    // 0.866), which gives (0, 6.299, -7.910).
    const float s = std::sin(30 * engine::core::DEG2RAD), c = std::cos(30 * engine::core::DEG2RAD);
    const PoseCase cases[] = {
        {"defaults", Vec3(0), 0, 0, Vec3(0, 1.5f, -10), Vec3(0, 0, 1)},
        {"target elsewhere", Vec3(2, 0, 3), 0, 0, Vec3(2, 1.5f, -7), Vec3(0, 0, 1)},
        {"quarter turn", Vec3(0), 90, 0, Vec3(-10, 1.5f, 0), Vec3(1, 0, 0)},
        // The offset turns with the rig: the orbited point leans forward as the rig looks down.
        {"looking down", Vec3(0), 0, 30, Vec3(0, 1.5f * c + 10 * s, 1.5f * s - 10 * c), Vec3(0, -s, c)},
    };
    for (const PoseCase& pc : cases) {
        SCOPED_TRACE(pc.name);
        target.GetTransform().SetPosition(pc.targetAt);
        OrbitCameraController& rig = Rig([&](OrbitCameraController& r) {
            r.x = pc.x;
            r.y = pc.y;
        });
        Frames(1, 1.0 / 60);
        EXPECT_FLOAT_EQ(rig.distance, 10);
        EXPECT_VEC3_NEAR(Position(rig), pc.position, 1e-4f);
        EXPECT_VEC3_NEAR(Forward(rig), pc.forward, 1e-5f);
        // The rig goes at the end of each case, so only one rig is alive while the next pose is
        // measured.
        runtime.DestroyImmediate(&rig.GetSceneObject());
    }
}

TEST_F(OrbitCameraTest, AnimateXRunsTheYawOverGameTimeOneStepPerFrame) {
    struct AnimateCase {
        float start, end, time;
        // Index 0 is the frame in which AnimateX is called, and it already shows the start value.
        // From 90 to 270 in 1 s with frames of 0.25 s, each later frame adds 45 degrees; the
        // repeated last value checks that the yaw stops at the end.
        std::vector<float> xPerFrame; // from the frame of the call on
    };
    const AnimateCase cases[] = {
        {90, 270, 1, {90, 135, 180, 225, 270, 270}},
        {270, 90, 0.5f, {270, 180, 90, 90}},
        {0, 50, 0, {50, 50}}, // no time at all: the end at once
    };
    for (const AnimateCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.start << " to " << c.end << " in " << c.time);
        OrbitCameraController& rig = Rig();
        runtime.Frame(0.25); // the rig starts
        FrameCalling([&] { rig.AnimateX(c.start, c.end, c.time); }, 0.25);
        for (std::size_t i = 0; i < c.xPerFrame.size(); ++i) {
            if (i > 0) runtime.Frame(0.25);
            EXPECT_FLOAT_EQ(rig.x, c.xPerFrame[i]) << "frame " << i;
            // The pose is checked along with the field, because a yaw written after the pose was
            // computed would leave the transform one frame behind x.
            EXPECT_NEAR(rig.GetTransform().EulerAngles().y, std::fmod(c.xPerFrame[i], 360.0f), 1e-3f)
                << "the pose of frame " << i << " has that yaw";
        }
        runtime.DestroyImmediate(&rig.GetSceneObject());
    }
}

TEST_F(OrbitCameraTest, ANewAnimateXRestartsFromItsStartAndTheOldOneStops) {
    OrbitCameraController& rig = Rig();
    runtime.Frame(0.25);
    FrameCalling([&] { rig.AnimateX(90, 270, 1); }, 0.25);
    // By now the first animation has gone 90, 135, 180 and has half its way left, so it would
    // still be writing to x if the second call did not end it.
    Frames(2, 0.25);
    ASSERT_FLOAT_EQ(rig.x, 180);
    FrameCalling([&] { rig.AnimateX(0, 40, 1); }, 0.25);
    std::vector<float> seen = {rig.x};
    for (int i = 0; i < 5; ++i) {
        runtime.Frame(0.25);
        seen.push_back(rig.x);
    }
    // Exact comparison works because frames of 0.25 s are exact in binary and each step is a whole
    // 10 degrees. An old animation still running would show as values near 225 and 270 in between.
    EXPECT_EQ(seen, (std::vector<float>{0, 10, 20, 30, 40, 40}));
}

TEST_F(OrbitCameraTest, PointerMovementTurnsTheRigOnlyWhenItsButtonFlagAllows) {
    struct TurnCase {
        const char* name;
        bool always, left, right, middle;
        // Button numbers are 0 for left, 1 for right and 2 for middle. The "no flag" case holds
        // the left button on purpose: a held button alone must not turn the rig.
        int heldButton; // -1: none
        bool turns;
    };
    const TurnCase cases[] = {
        {"always", true, false, false, false, -1, true},
        {"no flag", false, false, false, false, 0, false},
        {"left flag, left held", false, true, false, false, 0, true},
        {"left flag, right held", false, true, false, false, 1, false},
        {"right flag, right held", false, false, true, false, 1, true},
        {"middle flag, middle held", false, false, false, true, 2, true},
        {"middle flag, nothing held", false, false, false, true, -1, false},
    };
    for (const TurnCase& c : cases) {
        SCOPED_TRACE(c.name);
        OrbitCameraController& rig = Rig([&](OrbitCameraController& r) {
            r.rotateAlways = c.always;
            r.rotateOnLeftButton = c.left;
            r.rotateOnRightButton = c.right;
            r.rotateOnMiddleButton = c.middle;
        });
        runtime.Frame(1.0 / 60);
        if (c.heldButton >= 0) Input().FeedMouseButton(c.heldButton, true, {100, 100});
        // 20 px right and 10 px up: axes "Mouse X" 2 and "Mouse Y" 1.
        Input().FeedMouseMotion({120, 90}, {20, -10});
        runtime.Frame(1.0 / 60);
        // The default sensitivity is 3.5 degrees per axis unit, so axis 2 gives a yaw of 7. Pitch
        // runs against "Mouse Y": moving the pointer up by 1 lowers y by 3.5.
        EXPECT_FLOAT_EQ(rig.x, c.turns ? 7 : 0);
        EXPECT_FLOAT_EQ(rig.y, c.turns ? -3.5f : 0);
        // All cases share one input state, so the button is released and a frame is run with it
        // up; otherwise it would still be held in the next case.
        if (c.heldButton >= 0) Input().FeedMouseButton(c.heldButton, false, {120, 90});
        runtime.Frame(1.0 / 60);
        runtime.DestroyImmediate(&rig.GetSceneObject());
    }
}

TEST_F(OrbitCameraTest, PitchStaysWithinItsLimitsAndTheCursorFollowsLockCursor) {
    OrbitCameraController& rig = Rig();
    runtime.Frame(1.0 / 60);
    EXPECT_TRUE(engine::input::Input::CursorLocked());
    EXPECT_FALSE(engine::input::Input::CursorVisible());
    // Both moves overshoot by far. An axis of -100 asks for 350 degrees more pitch and is held to
    // 80, then an axis of 200 asks for 700 less and is held to -20.
    Input().FeedMouseMotion({0, 1000}, {0, 1000}); // far down: "Mouse Y" -100
    runtime.Frame(1.0 / 60);
    EXPECT_FLOAT_EQ(rig.y, 80);
    Input().FeedMouseMotion({0, 0}, {0, -2000});
    runtime.Frame(1.0 / 60);
    EXPECT_FLOAT_EQ(rig.y, -20);

    // Changed on a running rig, so the flag has to be applied during the frames and not only when
    // the rig starts.
    rig.lockCursor = false;
    runtime.Frame(1.0 / 60);
    EXPECT_FALSE(engine::input::Input::CursorLocked());
    EXPECT_TRUE(engine::input::Input::CursorVisible());
}

TEST_F(OrbitCameraTest, CopiedYawIsTheTargetsHeadingPlusTheOffsetWhateverThePointerDoes) {
    OrbitCameraController& rig = Rig([](OrbitCameraController& r) {
        r.copyYAWfromTarget = true;
        r.copyYAFoffset = 5;
    });
    for (float heading : {40.0f, 200.0f, 355.0f}) {
        SCOPED_TRACE(heading);
        target.GetTransform().SetLocalEulerAngles(Vec3(0, heading, 0));
        // With the default settings 300 px would turn the yaw by 105 degrees, so any pointer
        // movement that got through would be far outside the tolerance.
        Input().FeedMouseMotion({300, 0}, {300, 0});
        runtime.Frame(1.0 / 60);
        // Heading 355 plus 5 is expected as 360 and not as 0: the copied yaw is not wrapped into
        // one turn.
        EXPECT_NEAR(rig.x, heading + 5, 1e-3f);
        EXPECT_NEAR(Forward(rig).x, std::sin((heading + 5) * engine::core::DEG2RAD), 1e-5f);
    }
}

TEST_F(OrbitCameraTest, SmoothedYawCopyEasesAlongTheShorterArc) {
    OrbitCameraController& rig = Rig([](OrbitCameraController& r) {
        r.copyYAWfromTarget = true;
        r.smoothCopyYAW = true;
        r.smoothSpeedCopyYAW = 2;
        r.x = 350;
    });
    target.GetTransform().SetLocalEulerAngles(Vec3(0, 10, 0));
    // The factor is speed 2 times 0.125 s. From 350 to 10 the short way is +20, so x goes to 355;
    // the second frame takes a quarter of the remaining 15 and reaches 358.75. Easing the plain
    // difference of -340 would give 265 instead.
    runtime.Frame(0.125); // factor 0.25 of the 20 degrees across north
    EXPECT_NEAR(rig.x, 355, 1e-3f);
    runtime.Frame(0.125);
    EXPECT_NEAR(rig.x, 358.75f, 1e-3f);
}

TEST_F(OrbitCameraTest, TheZoomEasesOutToARaisedMaximumAndBackInAtZoomSpeed) {
    constexpr float DT = 0.05f; // zoomSpeed 10: half the way each frame
    // With the blocking test on, the way in is bounded by distanceTarget itself (below).
    OrbitCameraController& rig = Rig([](OrbitCameraController& r) { r.blockingLayers = Physics::ALL_LAYERS; });
    runtime.Frame(DT);
    rig.distanceTarget = 11;
    runtime.Frame(DT);
    EXPECT_FLOAT_EQ(rig.distanceTarget, 10) << "held to maxDistance";

    rig.distanceTarget = 5;
    Frames(40, DT);
    ASSERT_NEAR(rig.distance, 5, 1e-4f);
    // The maximum has to rise before the targets below pass 10, or they would be held at 10 as in
    // the check above.
    rig.maxDistance = 11;
    float previous = rig.distance;
    for (int k = 1; k <= 10; ++k) {
        // The target moves out by 0.6 each frame while the distance closes half of the gap, so it
        // keeps growing and keeps trailing: 5.3 behind 5.6, then 5.75 behind 6.2.
        rig.distanceTarget = 5 + 6 * float(k) / 10;
        runtime.Frame(DT);
        EXPECT_GT(rig.distance, previous) << "frame " << k;
        EXPECT_LT(rig.distance, rig.distanceTarget) << "frame " << k;
        previous = rig.distance;
    }
    Frames(40, DT);
    EXPECT_NEAR(rig.distance, 11, 1e-4f);
    EXPECT_VEC3_NEAR(Position(rig), Vec3(0, 1.5f, -11), 1e-3f);

    rig.distanceTarget = 5;
    // The gap of 6 halves each frame to 3, 1.5 and 0.75, which leaves 8, 6.5 and 5.75.
    for (float expected : {8.0f, 6.5f, 5.75f}) {
        runtime.Frame(DT);
        EXPECT_NEAR(rig.distance, expected, 1e-4f);
    }
}

TEST_F(OrbitCameraTest, WithTheBlockingTestOnAShorterTargetDistanceTakesEffectAtOnce) {
    // Nothing in the way bounds the distance by distanceTarget, so only the way out eases.
    OrbitCameraController& rig = Rig([](OrbitCameraController& r) { r.blockingLayers = 1u << WALLS; });
    runtime.Frame(0.05);
    rig.distanceTarget = 5;
    runtime.Frame(0.05);
    EXPECT_FLOAT_EQ(rig.distance, 5);
    rig.distanceTarget = 9;
    runtime.Frame(0.05);
    // The factor is zoomSpeed 10 times 0.05 s, so half of the gap from 5 to 9 is covered in this
    // frame.
    EXPECT_FLOAT_EQ(rig.distance, 7);
}

TEST_F(OrbitCameraTest, ScrollStepsTheTargetDistanceWithinItsBounds) {
    OrbitCameraController& rig = Rig([](OrbitCameraController& r) { r.minDistance = 8; });
    runtime.Frame(1.0 / 60);
    struct ScrollCase {
        float notches, distanceTarget;
    };
    // The cases build on each other, starting from 10. A quarter notch takes 9 down to 8, a full
    // step, so the direction of the scroll counts and not its amount; 3 notches then stay at
    // minDistance 8, and scrolling back out stops at maxDistance 10.
    for (ScrollCase c : {ScrollCase{1, 9}, ScrollCase{0.25f, 8}, ScrollCase{3, 8}, ScrollCase{-1, 9},
                         ScrollCase{-2, 10}, ScrollCase{-1, 10}}) {
        Input().FeedMouseWheel(c.notches);
        runtime.Frame(1.0 / 60);
        EXPECT_FLOAT_EQ(rig.distanceTarget, c.distanceTarget) << c.notches << " notches";
    }
}

TEST_F(OrbitCameraTest, ALongFrameLandsOnTheTargetDistanceInsteadOfSwingingPastIt) {
    OrbitCameraController& rig = Rig();
    runtime.Frame(1.0 / 60);
    rig.distanceTarget = 5;
    // A third of a second (the longest frame) at zoomSpeed 10 would carry the distance 3.3
    // times the gap, past the runner, and each further long frame further out again.
    for (int i = 0; i < 3; ++i) {
        runtime.Frame(1.0 / 3);
        // The easing factor is held to 1, so the first long frame lands on 5 exactly, and with no
        // gap left the later ones change nothing.
        EXPECT_FLOAT_EQ(rig.distance, 5) << "frame " << i;
    }
}

TEST_F(OrbitCameraTest, AWallBetweenTargetAndRigPullsItInFrontOfTheWallUntilTheWallGoes) {
    constexpr double DT = 1.0 / 60;
    OrbitCameraController& rig = Rig([](OrbitCameraController& r) { r.blockingLayers = 1u << WALLS; });
    runtime.Frame(DT);
    ASSERT_FLOAT_EQ(rig.distance, 10);

    // The sphere (radius 1) touches the face at z = -6 after 5 m; half its radius stays free.
    SceneObject& wall = Wall(-6);
    // The pull-in is smoothed over time, so it gets a full second to settle, and the checks allow
    // 0.02 for what remains.
    Frames(60, DT);
    EXPECT_NEAR(rig.distance, 5.5f, 0.02f);
    EXPECT_VEC3_NEAR(Position(rig), Vec3(0, 1.5f, -5.5f), 0.02f);

    runtime.DestroyImmediate(&wall);
    runtime.Frame(DT);
    // One frame covers a sixth of the 4.5 that are missing, so the distance is about 6.25: the rig
    // neither jumps back to 10 nor waits after the wall has gone.
    EXPECT_NEAR(rig.distance, 5.5f + 4.5f * 10 * float(DT), 0.02f) << "grows back at zoomSpeed";
    Frames(120, DT);
    EXPECT_NEAR(rig.distance, 10, 1e-3f);
}

TEST_F(OrbitCameraTest, OnlyWallsOnTheBlockingLayersBlock) {
    struct MaskCase {
        const char* name;
        std::uint32_t mask;
        float distance;
    };
    // ALL_LAYERS contains the wall's layer as well, yet the rig stays at 10: that mask means no
    // blocking test, not a test against everything. A mask of 0 gives the same distance because
    // nothing can match.
    const MaskCase cases[] = {
        {"the wall's layer", 1u << WALLS, 5.5f},
        {"another layer", 1u << (WALLS + 1), 10},
        {"no layer", 0, 10},
        {"all layers: the test is off", Physics::ALL_LAYERS, 10},
    };
    SceneObject& wall = Wall(-6);
    for (const MaskCase& c : cases) {
        SCOPED_TRACE(c.name);
        OrbitCameraController& rig = Rig([&](OrbitCameraController& r) { r.blockingLayers = c.mask; });
        Frames(60, 1.0 / 60);
        EXPECT_NEAR(rig.distance, c.distance, 0.02f);
        runtime.DestroyImmediate(&rig.GetSceneObject());
    }
    runtime.DestroyImmediate(&wall);
}

TEST_F(OrbitCameraTest, WithoutATargetTheRigTurnsToItsAnglesButStaysPut) {
    OrbitCameraController& rig = Rig([](OrbitCameraController& r) {
        r.target = nullptr;
        r.x = 30;
        r.y = 10;
        r.distance = 6;
    });
    // Three units beyond the current distance, so that any zoom step taken without a target would
    // show in the last check.
    rig.distanceTarget = 9;
    Frames(3, 1.0 / 60);
    EXPECT_VEC3_NEAR(Position(rig), Vec3(5, 5, 5), 0);
    // The field x is the yaw and y the pitch, while Euler angles list the turn about the X axis
    // first, so x = 30 and y = 10 come back as (10, 30, 0).
    EXPECT_VEC3_NEAR(rig.GetTransform().EulerAngles(), Vec3(10, 30, 0), 1e-3f);
    EXPECT_FLOAT_EQ(rig.distance, 6) << "no zoom without a target";
}

TEST_F(OrbitCameraTest, ATiltedRotationSpaceTiltsTheWholeOrbit) {
    SceneObject& space = Object("space");
    OrbitCameraController& rig = Rig([&](OrbitCameraController& r) { r.rotationSpace = &space.GetTransform(); });
    runtime.Frame(1.0 / 60);
    EXPECT_VEC3_NEAR(Position(rig), Vec3(0, 1.5f, -10), 1e-4f);

    // A quarter turn about Z carries the offset from (0, 1.5, 0) to (-1.5, 0, 0) and leaves the
    // view direction along Z, so only the offset part of the position changes.
    space.GetTransform().SetEulerAngles(Vec3(0, 0, 90)); // its up now points along -x
    runtime.Frame(1.0 / 60);
    EXPECT_VEC3_NEAR(Position(rig), Vec3(-1.5f, 0, -10), 1e-4f);
    EXPECT_VEC3_NEAR(rig.GetTransform().Up(), Vec3(-1, 0, 0), 1e-5f);
    runtime.Frame(1.0 / 60);
    EXPECT_VEC3_NEAR(Position(rig), Vec3(-1.5f, 0, -10), 1e-4f) << "the tilt is kept, not applied again";

    space.GetTransform().SetEulerAngles(Vec3(0));
    runtime.Frame(1.0 / 60);
    EXPECT_VEC3_NEAR(Position(rig), Vec3(0, 1.5f, -10), 1e-4f);
}

// One easing step towards distance 10 at the default zoomSpeed of 10. The factor is not limited
// here, so it matches the rig only for steps of up to 0.1 s; the longest used below is 1/60 s.
float Ease(float distance, double dt) { return distance + (10 - distance) * 10 * float(dt); }

TEST_F(OrbitCameraTest, EachUpdateModeComputesThePoseAtItsOwnPointAndTimeStep) {
    constexpr double STEP = 1.0 / 120; // the physics step
    struct ModeCase {
        const char* name;
        UpdateMode mode;
        double frame;
        float afterOne, afterTwo; // distance after each frame, easing from 5 to 10
    };
    // Step size tells the modes apart. A frame of 1/60 s holds two physics steps: easing twice by
    // 1/120 s takes 5 to 5.7986, easing once by the whole time takes it to 5.8333, and the
    // tolerance is 1e-4. With frames of half a step, the fixed modes must leave 5 alone in the
    // first frame and ease by one full step in the second.
    const ModeCase cases[] = {
        {"Update", UpdateMode::Update, 1.0 / 60, Ease(5, 1.0 / 60), Ease(Ease(5, 1.0 / 60), 1.0 / 60)},
        {"LateUpdate", UpdateMode::LateUpdate, 1.0 / 60, Ease(5, 1.0 / 60), Ease(Ease(5, 1.0 / 60), 1.0 / 60)},
        {"LateUpdate, short frames", UpdateMode::LateUpdate, STEP / 2, Ease(5, STEP / 2), Ease(Ease(5, STEP / 2), STEP / 2)},
        {"FixedUpdate: one pose per step", UpdateMode::FixedUpdate, 1.0 / 60, Ease(Ease(5, STEP), STEP),
         Ease(Ease(Ease(Ease(5, STEP), STEP), STEP), STEP)},
        {"FixedUpdate, short frames", UpdateMode::FixedUpdate, STEP / 2, 5, Ease(5, STEP)},
        {"FixedLateUpdate: the steps' time at once", UpdateMode::FixedLateUpdate, 1.0 / 60, Ease(5, 2 * STEP),
         Ease(Ease(5, 2 * STEP), 2 * STEP)},
        {"FixedLateUpdate waits for a step", UpdateMode::FixedLateUpdate, STEP / 2, 5, Ease(5, STEP)},
    };
    for (const ModeCase& c : cases) {
        SCOPED_TRACE(c.name);
        OrbitCameraController& rig = Rig([&](OrbitCameraController& r) {
            // Without a target the rig starts but does not zoom, so the first measured frame
            // begins at exactly the distance set below.
            r.target = nullptr;
            r.updateMode = c.mode;
        });
        // 1/60 s is two whole physics steps. A leftover part-step would make the half-step cases
        // reach their first step a frame early.
        runtime.Frame(1.0 / 60); // starts, and leaves no part-step behind
        rig.target = &target.GetTransform();
        rig.distance = 5;
        runtime.Frame(c.frame);
        EXPECT_NEAR(rig.distance, c.afterOne, 1e-4f);
        runtime.Frame(c.frame);
        EXPECT_NEAR(rig.distance, c.afterTwo, 1e-4f);
        // Checked only after the second frame: in the short-frame cases the fixed modes have had
        // no step after the first one, so the rig has not yet been placed around its target.
        EXPECT_NEAR(Position(rig).z, -rig.distance, 1e-4f) << "the pose went with the distance";
        runtime.DestroyImmediate(&rig.GetSceneObject());
    }
}

TEST_F(OrbitCameraTest, SetAnglesTakesAnglesOrARotation) {
    OrbitCameraController& rig = Rig();
    // The argument order is yaw, then pitch, the reverse of the (25, 200, 0) Euler vector below.
    // No frame runs in this test, so both overloads must set the fields during the call; the
    // rotation overload gets a tolerance because its angles pass through a quaternion.
    rig.SetAngles(120, 15);
    EXPECT_EQ(rig.x, 120);
    EXPECT_EQ(rig.y, 15);
    rig.SetAngles(engine::core::EulerToQuat(Vec3(25, 200, 0)));
    EXPECT_NEAR(rig.x, 200, 1e-3f);
    EXPECT_NEAR(rig.y, 25, 1e-3f);
}

} // namespace
} // namespace lurch::game::camera::testing
