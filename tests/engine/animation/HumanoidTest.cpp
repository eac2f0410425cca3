// The runner's rig: its skeleton, the layer stack the game drives, and what its clips must
// do — keep hinges bending one way, loop without a seam, move at their stated speeds, veer,
// pick variants, and get up from the ground driving "stand_up_process".
#include <cmath>
#include <set>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/animation/HumanoidController.h"
#include "engine/animation/HumanoidGetUpClips.h"
#include "engine/animation/HumanoidIdleClips.h"
#include "engine/animation/HumanoidRunClips.h"
#include "engine/animation/HumanoidSkeleton.h"
#include "engine/animation/HumanoidStaggerClips.h"
#include "engine/animation/HumanoidWalkClips.h"
#include "engine/core/Transform.h"
#include "tests/engine/animation/AnimationTestSupport.h"

namespace lurch::engine::animation::testing {
namespace {

using core::Vec3;
using H = HumanoidSkeleton;
using C = HumanoidController;

// One controller for the whole suite: building every clip takes a moment.
std::shared_ptr<const AnimatorController> Controller() {
    // The static is built on the first call and shared by later ones. It is const, so what a test
    // changes must live in its own Animator.
    static const std::shared_ptr<const AnimatorController> controller = HumanoidController::Build();
    return controller;
}
std::shared_ptr<const Skeleton> Man() {
    static const std::shared_ptr<const Skeleton> skeleton = HumanoidSkeleton::Build();
    return skeleton;
}

std::vector<std::shared_ptr<const AnimationClip>> EveryClip() {
    std::vector<std::shared_ptr<const AnimationClip>> clips;
    // States without a motion are skipped. A clip used by more than one state is listed once for
    // each use.
    for (int l = 0; l < Controller()->LayerCount(); ++l)
        for (const AnimatorState& s : Controller()->Layer(l).states)
            if (s.motion) clips.push_back(s.motion);
    return clips;
}

Pose Sampled(const AnimationClip& clip, double time) {
    // The pose begins as a copy of the rest pose, so a bone that sampling leaves untouched stays
    // at rest instead of being undefined.
    Pose pose = Man()->RestPose();
    clip.Sample(time, clip.BindTracks(*Man()), Man()->RestPose(), pose);
    return pose;
}

// A hinge's bend about its X axis in degrees, and how far its rotation strays off that axis
// (rest rotations are identity).
struct Hinge {
    float degrees, offAxis;
};
Hinge HingeOf(const Pose& pose, const char* bone) {
    core::Quat q = glm::normalize(pose[Man()->FindBone(bone)].rotation);
    // q and -q are the same rotation. Choosing the one with w >= 0 keeps the half angle within -90
    // to 90 degrees, so the bend comes out signed and within half a turn.
    if (q.w < 0) q = -q;
    // A pure bend of 60 degrees about X has x = 0.5 and w = 0.866, so twice the arc tangent gives
    // 60 back and offAxis is 0. Any turn about Y or Z shows up in offAxis.
    return {core::DeltaAngle(0, 2 * std::atan2(q.x, q.w) * core::RAD2DEG), std::sqrt(q.y * q.y + q.z * q.z)};
}

// A bone's own position is relative to its parent, so its height above the ground is only known
// after conversion to model space.
float Height(const Pose& pose, const char* bone) { return Man()->ToModelSpace(pose)[size_t(Man()->FindBone(bone))].position.y; }

class HumanoidTest : public AnimationFixture {
protected:
    Animator& MakeMan(const std::string& name = "Man") { return MakeAnimated(Controller(), Man(), name); }
};

TEST_F(HumanoidTest, TheSkeletonStandsOnTheOriginWithItsParentsFirst) {
    const Skeleton& man = *Man();
    for (const char* bone : {H::HIPS, H::SPINE, H::CHEST, H::NECK, H::HEAD, H::LEFT_UPPER_ARM, H::LEFT_LOWER_ARM, H::LEFT_HAND,
                             H::RIGHT_UPPER_ARM, H::RIGHT_LOWER_ARM, H::RIGHT_HAND, H::LEFT_UPPER_LEG, H::LEFT_LOWER_LEG,
                             H::LEFT_FOOT, H::RIGHT_UPPER_LEG, H::RIGHT_LOWER_LEG, H::RIGHT_FOOT})
        EXPECT_GE(man.FindBone(bone), 0) << bone;
    // With each parent's index below its child's, one pass in index order can finish a parent
    // before its children need it. Bone 0 can only meet this with a negative parent.
    for (int i = 0; i < man.BoneCount(); ++i) EXPECT_LT(man.GetBone(i).parent, i);
    const Pose rest = man.RestPose();
    EXPECT_NEAR(Height(rest, H::LEFT_FOOT), 0.06f, 1e-5f); // ankles just above the ground
    EXPECT_GT(Height(rest, H::HEAD), 1.4f);
    const auto model = man.ToModelSpace(rest);
    EXPECT_LT(model[size_t(man.FindBone(H::LEFT_HAND))].position.x, 0); // his left is -X
}

TEST_F(HumanoidTest, TheLayerStackHasTheIndicesTheGameUses) {
    const AnimatorController& c = *Controller();
    ASSERT_EQ(c.LayerCount(), C::LAYER_COUNT);
    struct Case {
        int index;
        const char* name;
    } cases[] = {{C::BASE, "Base"},
                 {C::IDLE, "Idle"},
                 {C::WALK, "Walk"},
                 {C::RUN, "Run"},
                 {C::WALK_BACK, "WalkBack"},
                 {C::RUN_BACK_LEFT, "RunBackLeft"},
                 {C::RUN_BACK_RIGHT, "RunBackRight"},
                 {C::WALK_TURN_LEFT, "WalkTurnLeft"},
                 {C::WALK_TURN_RIGHT, "WalkTurnRight"},
                 {C::RUN_TURN_LEFT, "RunTurnLeft"},
                 {C::RUN_TURN_RIGHT, "RunTurnRight"},
                 {C::GET_UP, "GetUp"}};
    // The constants are used as plain indices when weights are set, so a layer inserted or moved
    // without updating them would silently steer the wrong one. Comparing names catches that.
    for (const Case& k : cases) EXPECT_EQ(c.Layer(k.index).name, k.name);
    struct Param {
        const char* name;
        ParameterType type;
    } params[] = {{"IdleState", ParameterType::Bool},    {"WalkState", ParameterType::Bool},    {"RunState", ParameterType::Bool},
                  {"man_speed_walk", ParameterType::Float}, {"man_speed_run", ParameterType::Float}, {"random_idle", ParameterType::Int},
                  {"random_walk", ParameterType::Int},    {"stand_up_process", ParameterType::Float}};
    for (const Param& p : params) {
        // Parameters are found by name, so their order in the controller is free. A negative index
        // means not found, and the assertion stops before it is used as a subscript.
        const int i = c.FindParameter(p.name);
        ASSERT_GE(i, 0) << p.name;
        EXPECT_EQ(c.Parameters()[size_t(i)].type, p.type) << p.name;
    }
    Animator& man = MakeMan();
    // The loop relies on GET_UP coming after the gait and turn layers. That layer alone starts at
    // full weight, resting in "Empty", so a get-up can be played without raising a weight first.
    for (int l = 1; l < C::GET_UP; ++l) EXPECT_EQ(man.GetLayerWeight(l), 0) << l;
    EXPECT_EQ(man.GetLayerWeight(C::GET_UP), 1);
    EXPECT_TRUE(man.GetCurrentStateInfo(C::GET_UP).IsName("Empty"));
}

TEST_F(HumanoidTest, KneesAndElbowsOnlyBendTheirOneWayAndEveryLoopClosesWithoutASeam) {
    for (const auto& clip : EveryClip()) {
        SCOPED_TRACE(clip->name);
        // 201 samples, the first at time 0 and the last exactly at the clip's length.
        for (int i = 0; i <= 200; ++i) {
            const Pose pose = Sampled(*clip, clip->length * i / 200.0);
            for (const char* knee : {H::LEFT_LOWER_LEG, H::RIGHT_LOWER_LEG}) {
                const Hinge h = HingeOf(pose, knee);
                // Knees bend towards positive angles and elbows towards negative ones. One degree
                // of slack the other way allows for a straight limb and rounding.
                ASSERT_GE(h.degrees, -1) << knee << " at " << i;
                ASSERT_LE(h.degrees, 130) << knee << " at " << i;
                ASSERT_LT(h.offAxis, 1e-4f) << knee << " at " << i;
            }
            for (const char* elbow : {H::LEFT_LOWER_ARM, H::RIGHT_LOWER_ARM}) {
                const Hinge h = HingeOf(pose, elbow);
                // The signs are the reverse of the knee's: -140 is a fully folded arm and 0 a
                // straight one.
                ASSERT_LE(h.degrees, 1) << elbow << " at " << i;
                ASSERT_GE(h.degrees, -140) << elbow << " at " << i;
            }
            for (const BoneTransform& b : pose.Bones()) {
                // One check covers three components, since a NaN or an infinity in any of them
                // leaves the sum non-finite.
                ASSERT_TRUE(std::isfinite(b.position.x + b.position.y + b.position.z));
                ASSERT_TRUE(std::isfinite(b.rotation.w));
            }
        }
        // A clip that plays once, such as a get-up, may end in a different pose from its start, so
        // the seam check is only for loops.
        if (!clip->loop) continue;
        // The end is taken just short of the length. At exactly the length a loop could wrap to
        // its start, and the pose would then be compared with itself.
        const Pose start = Sampled(*clip, 0), end = Sampled(*clip, clip->length - 1e-4);
        for (int b = 0; b < start.BoneCount(); ++b) {
            // The absolute value treats q and -q as equal. The dot is the cosine of half the angle
            // between the rotations, so 1e-4 allows roughly 1.6 degrees.
            EXPECT_NEAR(std::fabs(glm::dot(start[b].rotation, end[b].rotation)), 1, 1e-4f) << Man()->GetBone(b).name;
            EXPECT_NEAR(glm::distance(start[b].position, end[b].position), 0, 1e-3f) << Man()->GetBone(b).name;
        }
    }
}

TEST_F(HumanoidTest, EachGaitMovesAtItsStatedSpeedAndDirection) {
    struct Case {
        std::shared_ptr<const AnimationClip> clip;
        // Forward is +Z and sideways is +X, so a veer to his left has a negative sideways speed
        // and a negative yaw rate.
        float forward, sideways, yawRate;
    };
    std::vector<Case> cases;
    for (const auto& walk : HumanoidWalkClips::All()) cases.push_back({walk, HumanoidWalkClips::SPEED, 0, 0});
    for (const auto& idle : HumanoidIdleClips::All()) cases.push_back({idle, 0, 0, 0});
    cases.push_back({HumanoidRunClips::Run(), HumanoidRunClips::SPEED, 0, 0});
    // A veering gait is slower straight ahead than the plain one, 0.95 of the walk's speed here
    // and 0.93 of the run's below, and drifts towards the side it turns to.
    cases.push_back({HumanoidWalkClips::Turn(-1), 0.95f * HumanoidWalkClips::SPEED, -0.15f, -HumanoidWalkClips::TURN_RATE});
    cases.push_back({HumanoidWalkClips::Turn(1), 0.95f * HumanoidWalkClips::SPEED, 0.15f, HumanoidWalkClips::TURN_RATE});
    cases.push_back({HumanoidRunClips::Turn(-1), 0.93f * HumanoidRunClips::SPEED, -0.25f, -HumanoidRunClips::TURN_RATE});
    cases.push_back({HumanoidRunClips::Turn(1), 0.93f * HumanoidRunClips::SPEED, 0.25f, HumanoidRunClips::TURN_RATE});
    cases.push_back({HumanoidStaggerClips::WalkBack(), -HumanoidStaggerClips::WALK_BACK_SPEED, 0, 0});
    cases.push_back({HumanoidStaggerClips::RunBack(-1), -HumanoidStaggerClips::RUN_BACK_SPEED, -HumanoidStaggerClips::RUN_BACK_SIDE_SPEED, 0});
    cases.push_back({HumanoidStaggerClips::RunBack(1), -HumanoidStaggerClips::RUN_BACK_SPEED, HumanoidStaggerClips::RUN_BACK_SIDE_SPEED, 0});
    for (const Case& k : cases) {
        SCOPED_TRACE(k.clip->name);
        // The average over the clip is compared because the speed within a stride may vary around
        // it.
        const Vec3 v = k.clip->AverageRootVelocity();
        EXPECT_NEAR(v.z, k.forward, 0.01f);
        EXPECT_NEAR(v.x, k.sideways, 0.01f);
        EXPECT_NEAR(k.clip->AverageYawRate(), k.yawRate, 0.05f);
    }
}

TEST_F(HumanoidTest, WalkingMovesTheModelByTheClipsMotionAtTheWalkSpeedParameter) {
    for (float pace : {1.0f, 1.25f}) {
        SCOPED_TRACE(pace);
        Animator& man = MakeMan("Walker" + std::to_string(pace));
        man.SetBool(C::IDLE_STATE, false);
        man.SetBool(C::WALK_STATE, true);
        // The parameter scales playback, and the distance must follow: at a pace of 1.25, 2.2 s of
        // frames cover 2.75 s of the clip.
        man.SetFloat(C::MAN_SPEED_WALK, pace);
        // The gait layers start at weight 0, so the state bools alone would not bring this one in.
        man.SetLayerWeight(C::WALK, 1);
        const int frames = 132; // 2.2 s
        for (int i = 0; i < frames; ++i) man.Evaluate(1 / 60.0f);
        // random_walk is left unset, so the layer's first state is taken as the one that plays.
        const AnimationClip& walk = *Controller()->Layer(C::WALK).states[0].motion;
        const RootMotion expected = walk.RootMotionBetween(0, pace * frames / 60.0);
        const Vec3 at = man.GetTransform().Position();
        // The first two checks hold the model closely to the clip's own motion. The last compares
        // it with the nominal speed and is looser, since within a stride the motion can run ahead
        // of or behind the average.
        EXPECT_NEAR(at.x, expected.position.x, 5e-3f);
        EXPECT_NEAR(at.z, expected.position.z, 5e-3f);
        EXPECT_NEAR(at.z, HumanoidWalkClips::SPEED * pace * frames / 60.0f, 0.25f);
    }
}

// The walk and run raise a footstep as each foot comes down, once: the base layer under them
// and the turn layers in step with them add none. Standing raises none.
TEST_F(HumanoidTest, EachFootStrikeOfTheWalkAndTheRunRaisesOneFootstep) {
    struct Case {
        const char* name;
        const char* state;
        std::vector<std::pair<int, float>> layers;
        // Time between foot strikes. A quarter of the clip's length means four strikes per loop,
        // and 0 stands for a case where none may be raised.
        float stepSeconds;
    };
    const std::vector<Case> cases = {
        {"walking", C::WALK_STATE, {{C::WALK, 1}}, HumanoidWalkClips::LENGTH / 4},
        {"walking and veering", C::WALK_STATE, {{C::WALK, 1}, {C::WALK_TURN_LEFT, 1}}, HumanoidWalkClips::LENGTH / 4},
        {"running and veering", C::RUN_STATE, {{C::RUN, 1}, {C::RUN_TURN_RIGHT, 0.5f}}, HumanoidRunClips::LENGTH / 4},
        {"standing", C::IDLE_STATE, {{C::IDLE, 1}}, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Animator& man = MakeMan(std::string("Stepper ") + k.name);
        // The probe is attached before the first Evaluate, so the strike at the very start is
        // counted too.
        auto& probe = man.GetSceneObject().AddComponent<EventProbe>();
        // Idle is cleared before the case's own state is set. In the other order the standing case
        // would switch off the very bool it needs.
        man.SetBool(C::IDLE_STATE, false);
        man.SetBool(k.state, true);
        for (auto [layer, weight] : k.layers) man.SetLayerWeight(layer, weight);
        const float seconds = 3.7f;
        for (int i = 0; i < int(seconds * 60); ++i) man.Evaluate(1 / 60.0f);
        // With a step of 0.5 s, for example, 3.7 s would hold int(7.4) = 7 further strikes after
        // the first, 8 in all. A layer that repeated the events would push the count above this.
        const int strikes = k.stepSeconds > 0 ? 1 + int(seconds / k.stepSeconds) : 0; // one at the start
        EXPECT_EQ(probe.Count("PlayFootstep"), strikes);
    }
}

TEST_F(HumanoidTest, TurnLayersVeerTheWalkAndTheRunOffCourse) {
    struct Case {
        int layer;
        bool running;
        float sign;
    } cases[] = {{C::WALK_TURN_LEFT, false, -1}, {C::WALK_TURN_RIGHT, false, 1}, {C::RUN_TURN_LEFT, true, -1}, {C::RUN_TURN_RIGHT, true, 1}};
    int n = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.layer);
        Animator& man = MakeMan("Veer" + std::to_string(n++));
        man.SetBool(C::IDLE_STATE, false);
        man.SetBool(k.running ? C::RUN_STATE : C::WALK_STATE, true);
        // The turn layer is laid over its gait, with both at full weight, so the veer is measured
        // while the gait plays underneath.
        man.SetLayerWeight(k.running ? C::RUN : C::WALK, 1);
        man.SetLayerWeight(k.layer, 1);
        for (int i = 0; i < 120; ++i) man.Evaluate(1 / 60.0f);
        // DeltaAngle makes the yaw signed, so a heading of 330 degrees counts as -30, a turn to
        // the left.
        const float heading = core::DeltaAngle(0, man.GetTransform().EulerAngles().y);
        // Multiplying by the sign lets one threshold serve both sides: a left turn of -40 becomes
        // 40 and passes, while a turn the wrong way is negative and fails.
        EXPECT_GT(k.sign * heading, 30); // well off course, towards its side
        EXPECT_GT(k.sign * man.GetTransform().Position().x, 0.2f);
    }
}

TEST_F(HumanoidTest, RandomIdleAndRandomWalkPickDifferentClips) {
    struct Case {
        const char* parameter;
        int layer;
        const char* prefix;
        int count;
    } cases[] = {{C::RANDOM_IDLE, C::IDLE, "Idle", 3}, {C::RANDOM_WALK, C::WALK, "Walk", 4}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.parameter);
        std::set<std::string> clips;
        std::vector<Pose> poses;
        for (int v = 0; v < k.count; ++v) {
            Animator& man = MakeMan(std::string(k.parameter) + std::to_string(v));
            man.SetLayerWeight(k.layer, 1);
            // The choice is made before the first Evaluate, so the second of frames that follows
            // has to cover both picking the variant and finishing the fade to it.
            man.SetInt(k.parameter, v);
            for (int i = 0; i < 60; ++i) man.Evaluate(1 / 60.0f); // past the cross-fade
            const AnimatorStateInfo info = man.GetCurrentStateInfo(k.layer);
            EXPECT_EQ(std::string(info.name), k.prefix + std::to_string(v));
            EXPECT_FALSE(man.IsInTransition(k.layer));
            // The set keeps distinct names only, so it reaches k.count only if no two variants
            // play a clip of the same name.
            clips.insert(Controller()->Layer(k.layer).states[size_t(info.stateIndex)].motion->name);
            poses.push_back(man.GetPose());
        }
        EXPECT_EQ(int(clips.size()), k.count);
        // They look different too: the chest differs between any two.
        const int chest = Man()->FindBone(H::CHEST);
        // Starting b after a visits each pair once, 6 pairs for the four walks. The limit of
        // 0.99999 on the dot asks for a difference of about half a degree or more.
        for (size_t a = 0; a < poses.size(); ++a)
            for (size_t b = a + 1; b < poses.size(); ++b)
                EXPECT_LT(std::fabs(glm::dot(poses[a][chest].rotation, poses[b][chest].rotation)), 0.99999f) << a << " " << b;
    }
}

TEST_F(HumanoidTest, TheBaseLayerFollowsTheStateBools) {
    Animator& man = MakeMan();
    // One animator goes through the rows in order, so each state is entered from the one before
    // it. When several bools are set, Run wins over Walk and Walk over Idle.
    struct Case {
        bool idle, walk, run;
        const char* state;
    } cases[] = {{false, true, false, "Walk"}, {false, false, true, "Run"}, {false, true, true, "Run"},
                 {true, false, false, "Idle"}, {true, true, false, "Walk"}};
    for (const Case& k : cases) {
        man.SetBool(C::IDLE_STATE, k.idle);
        man.SetBool(C::WALK_STATE, k.walk);
        man.SetBool(C::RUN_STATE, k.run);
        // Half a second gives each change time to finish before the state is read.
        for (int i = 0; i < 30; ++i) man.Evaluate(1 / 60.0f);
        EXPECT_TRUE(man.GetCurrentStateInfo(C::BASE).IsName(k.state)) << k.state;
    }
}

TEST_F(HumanoidTest, GettingUpDrivesStandUpProcessWhileItPlaysAndNotAfter) {
    struct Case {
        const char* state;
        float length;
        bool faceDown;
    } cases[] = {{C::GET_UP_FRONT, HumanoidGetUpClips::FACE_DOWN_LENGTH, true}, {C::GET_UP_BACK, HumanoidGetUpClips::FACE_UP_LENGTH, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.state);
        Animator& man = MakeMan(k.state);
        auto& probe = man.GetSceneObject().AddComponent<EventProbe>();
        auto hooks = std::make_shared<HookRecorder>();
        // The recorder is attached to this one state, so the hook counts below concern the get-up
        // alone.
        man.AddStateBehaviour(hooks, k.state);
        // One frame before the get-up shows that the parameter is at 0 while the layer rests.
        man.Evaluate(1 / 60.0f);
        EXPECT_EQ(man.GetFloat(C::STAND_UP_PROCESS), 0);

        man.Play(k.state, C::GET_UP, 0);
        man.Evaluate(1 / 60.0f);
        // He starts on the ground: hips low, belly down or up.
        const auto lying = man.GetModelSpacePose();
        const BoneTransform& hips = lying[size_t(Man()->FindBone(H::HIPS))];
        EXPECT_LT(hips.position.y, 0.2f);
        // His front is +Z, so the y part of the turned vector is near -1 when he lies face down
        // and near +1 face up. The 0.9 limit allows about 25 degrees of tilt.
        const float belly = (hips.rotation * Vec3(0, 0, 1)).y;
        EXPECT_LT(k.faceDown ? belly : -belly, -0.9f);

        // The count begins at 1 because one frame has already been played since Play. The cap of
        // 600 frames, 10 s, ends the loop if the state is never left.
        int frames = 1;
        for (; man.GetCurrentStateInfo(C::GET_UP).IsName(k.state) && frames < 600; ++frames) {
            // Checked before each further frame, so the parameter has to be above 0 from the first
            // frame of the get-up for as long as its state is current.
            ASSERT_GT(man.GetFloat(C::STAND_UP_PROCESS), 0) << "frame " << frames;
            man.Evaluate(1 / 60.0f);
        }
        // The state can only be seen to end on a whole frame, so the measured length may differ
        // from the clip's by up to two frames.
        EXPECT_NEAR(frames / 60.0f, k.length, 2 / 60.0f);
        for (int i = 0; i < 30; ++i) man.Evaluate(1 / 60.0f); // the fade back to Empty
        EXPECT_EQ(man.GetFloat(C::STAND_UP_PROCESS), 0);
        EXPECT_FALSE(man.IsInTransition(C::GET_UP));
        EXPECT_EQ(probe.Count(HumanoidGetUpClips::REGAIN_BALANCE_EVENT), 1);
        EXPECT_EQ(hooks->Count("Exit"), 1);
        // Being the last call recorded, the exit must not be followed by another hook from this
        // state during the fade.
        EXPECT_EQ(hooks->calls.back(), std::string("Exit ") + k.state + " " + std::to_string(C::GET_UP));
        // And he stands: hips at standing height, head up.
        const Pose standing = man.GetPose();
        // Standing hips sit slightly below the rest height: the centre is 0.03 under HIPS_HEIGHT,
        // which accepts from 0.08 below it to 0.02 above.
        EXPECT_NEAR(Height(standing, H::HIPS), H::HIPS_HEIGHT - 0.03f, 0.05f);
        EXPECT_GT(Height(standing, H::HEAD), 1.35f);
    }
}

TEST_F(HumanoidTest, AGetUpEndsInTheStanceItHandsOverTo) {
    for (const auto& clip : {HumanoidGetUpClips::FaceDown(), HumanoidGetUpClips::FaceUp()}) {
        SCOPED_TRACE(clip->name);
        const Pose end = Sampled(*clip, clip->length);
        const Pose idle = Sampled(*HumanoidIdleClips::Sway(), 0);
        for (const char* bone : {H::HIPS, H::SPINE, H::CHEST, H::LEFT_UPPER_LEG, H::RIGHT_UPPER_LEG, H::LEFT_LOWER_LEG}) {
            const int b = Man()->FindBone(bone);
            // The dot of two unit quaternions is the cosine of half the angle between them, so
            // each bone may differ from the idle by at most 12 degrees. That keeps the fade out of
            // the get-up small.
            EXPECT_GT(std::fabs(glm::dot(end[b].rotation, idle[b].rotation)), std::cos(12 * core::DEG2RAD / 2)) << bone;
        }
        // The lying start keeps the hips over the root, where the ragdoll's hips were.
        const Pose start = Sampled(*clip, 0);
        // Only the horizontal position is pinned. The height is left free because he starts lying
        // on the ground.
        EXPECT_NEAR(start[Man()->FindBone(H::HIPS)].position.z, 0, 1e-4f);
        EXPECT_NEAR(start[Man()->FindBone(H::HIPS)].position.x, 0, 1e-4f);
    }
}

} // namespace
} // namespace lurch::engine::animation::testing
