/*
 * Drives each kind of joint through small scenes and measures the result from the bodies' poses as
 * well as from the joints' own readings. Many scenes hang the joint on an object without a
 * Rigidbody and connect it to a body, so moving that object, or applying force to the body, shows
 * what the joint allows. Chain builds a ragdoll-like string of links and MakeDoor a hinged leaf,
 * each for several tests. Poses matter at the moment a body is connected, so the scenes place
 * their objects first and connect them afterwards. Forces and torques are applied again before
 * every step they should act in.
 */
#include <cmath>

#include "engine/physics/ConeTwistJoint.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace lurch::engine::physics::testing {
namespace {

using JointTest = PhysicsFixture;
using core::DEG2RAD;
using core::RAD2DEG;

// Gives the two ways of holding a body rigidly behind one Joint reference, so a test can run the
// same steps on both. The configurable joint has all its motions locked to act like the fixed one.
Joint& AddGrab(SceneObject& o, bool configurable) {
    if (!configurable) return o.AddComponent<FixedJoint>();
    auto& joint = o.AddComponent<ConfigurableJoint>();
    joint.SetAllMotions(ConfigurableJointMotion::Locked);
    return joint;
}

TEST_F(JointTest, AnchorObjectDragsTheConnectedBodyAndLetsGoWhenCleared) {
    for (bool configurable : {false, true}) {
        SCOPED_TRACE(configurable ? "ConfigurableJoint" : "FixedJoint");
        SceneObject& anchor = Object("anchor", Vec3(0, 2, 0));
        Joint& joint = AddGrab(anchor, configurable);
        SceneObject& hand = Ball("hand", Vec3(0.3f, 2, 0), 0.1f);
        // The joint exists but has no connected body yet, so nothing may hold the hand.
        Step(10); // free: it falls a little
        Vec3 start = Position(hand);
        // The anchor goes to the hand before they are connected, so the joint starts with no
        // offset and the distance between the two is the joint's error.
        anchor.GetTransform().SetPosition(start);
        joint.SetConnectedBody(&Body(hand));
        Step(1);
        EXPECT_TRUE(joint.IsConnected());
        Vec3 end(4, 3, 1);
        // About 4 m in 240 steps is near 17 mm a step, so the 5 cm allowed is a lag of roughly
        // three steps. The assertion is inside the loop to catch a hand that falls behind and
        // later catches up.
        for (int i = 1; i <= 240; ++i) {
            anchor.GetTransform().SetPosition(glm::mix(start, end, float(i) / 240));
            Step(1);
            ASSERT_LT(glm::distance(Position(hand), Position(anchor)), 0.05f) << "step " << i;
        }
        // With the anchor at rest the lag must close, which is why the tolerance drops to 1 cm.
        Step(30);
        EXPECT_LT(glm::distance(Position(hand), end), 0.01f);
        joint.SetConnectedBody(nullptr);
        // Half a second of free fall is about 1.23 m, enough to pass the 1 m asked for below.
        Step(60);
        EXPECT_FALSE(joint.IsConnected());
        EXPECT_LT(Position(hand).y, end.y - 1) << "free again, it falls";
        runtime.DestroyImmediate(&anchor);
        runtime.DestroyImmediate(&hand);
    }
}

// A chain of capsules like an arm and body hanging from its hand: each link hangs from the one
// above through a cone-twist or hinge joint on the lower link.
std::vector<SceneObject*> Chain(PhysicsFixture& f, core::Runtime& runtime, const Vec3& top, int links, bool hingesOnly = false) {
    std::vector<SceneObject*> out;
    for (int i = 0; i < links; ++i) {
        SceneObject& link = runtime.CreateObject("link" + std::to_string(i));
        // The top point is the upper end of link 0, not its centre: with top at y = 5 the centres
        // are at 4.8, 4.4, 4.0 and so on.
        link.GetTransform().SetPosition(top - Vec3(0, 0.4f * float(i) + 0.2f, 0));
        auto& capsule = link.AddComponent<CapsuleCollider>();
        capsule.SetRadius(0.06f);
        capsule.SetHeight(0.4f);
        Rigidbody& body = link.AddComponent<Rigidbody>();
        // The masses fall along the chain: with 11 links the first weighs 11 and the last 1.
        body.SetMass(float(links - i));
        if (i > 0) {
            Joint* joint = nullptr;
            // Odd links get a cone-twist and even ones a hinge; hingesOnly makes all of them
            // hinges.
            if (i % 2 && !hingesOnly) {
                auto& cone = link.AddComponent<ConeTwistJoint>();
                cone.SetSwingSpan1(40);
                cone.SetSwingSpan2(40);
                cone.SetTwistSpan(15);
                joint = &cone;
            } else {
                auto& hinge = link.AddComponent<HingeJoint>();
                hinge.SetUseLimits(true);
                hinge.SetLimits({-60, 60});
                joint = &hinge;
            }
            // Half the 0.4 m spacing above this link's centre, which is the point where it meets
            // the link above.
            joint->SetAnchor(Vec3(0, 0.2f, 0));
            // The link is appended only after this, so back() is still the one above it.
            joint->SetConnectedBody(out.back()->GetComponent<Rigidbody>());
        }
        out.push_back(&link);
    }
    (void)f;
    return out;
}

TEST_F(JointTest, WeightlessRagdollFollowsItsHandWithoutExploding) {
    Floor(0);
    std::vector<SceneObject*> chain = Chain(*this, runtime, Vec3(0, 5, 0), 11);
    Step(60); // drops onto the floor in a heap
    // Mass is changed while the links lie in contact, not before the fall. They must still be
    // movable bodies afterwards, since the grab has to lift them.
    for (SceneObject* link : chain) Body(*link).SetMass(0);
    SceneObject& hand = *chain.front();
    SceneObject& anchor = Object("hand anchor", Position(hand));
    Joint& grab = AddGrab(anchor, true);
    grab.SetConnectedBody(&Body(hand));
    // The pull covers about 4 m in 3 s, or 1.3 m/s. The speed limit of 30 m/s in the loop is over
    // twenty times that, so only a chain that flies apart reaches it.
    Vec3 start = Position(hand), end = start + Vec3(3, 2.5f, 1);
    for (int i = 1; i <= 360; ++i) {
        anchor.GetTransform().SetPosition(glm::mix(start, end, float(i) / 360));
        Step(1);
        for (SceneObject* link : chain) {
            ASSERT_FALSE(Body(*link).IsFrozen()) << link->Name() << " at step " << i;
            ASSERT_LT(glm::length(Body(*link).Velocity()), 30.0f) << link->Name() << " at step " << i;
        }
    }
    Step(60);
    EXPECT_LT(glm::distance(Position(hand), end), 0.05f) << "the hand is where it was pulled";
    // The joints still hold: consecutive link centres stay 0.4 m apart.
    for (size_t i = 1; i < chain.size(); ++i)
        EXPECT_NEAR(glm::distance(Position(*chain[i]), Position(*chain[i - 1])), 0.4f, 0.03f) << i;
    // The first and last centres are up to 4 m apart along the chain but the hand rises only 2.5
    // m, so the tail may still lie on the floor. That is why 2 m is asked for and not the full
    // length.
    EXPECT_LT(Position(*chain.back()).y, Position(hand).y - 2) << "the rest hangs below the hand";
}

TEST_F(JointTest, RagdollMadeWeightlessAsItLandsMovesLikeOneThatAlwaysWas) {
    Floor(0);
    // Both chains share one world and have the same shape, 4 m apart in x, so they go through the
    // same steps. Only the moment at which their mass becomes 0 differs.
    std::vector<SceneObject*> late = Chain(*this, runtime, Vec3(0, 3, 0), 11, true);
    std::vector<SceneObject*> always = Chain(*this, runtime, Vec3(4, 3, 0), 11, true);
    for (SceneObject* link : always) Body(*link).SetMass(0);
    // Finds the greatest linear speed among a chain's links, so one link flying off is enough to
    // show.
    auto fastest = [&](const std::vector<SceneObject*>& chain) {
        float speed = 0;
        for (SceneObject* link : chain) speed = std::max(speed, glm::length(Body(*link).Velocity()));
        return speed;
    };
    // The reference is the peak over all 120 steps, while the other is measured only after its
    // mass has changed.
    float reference = 0, after = 0;
    for (int i = 0; i < 90; ++i) {
        Step(1);
        reference = std::max(reference, fastest(always));
    }
    // Mid-landing: each contact's push of the last step was sized for kilograms. Bullet
    // starts the next step from it; on 10 g parts held by joints the solver cannot take
    // that back and the heap would fly apart at well over 100 m/s.
    for (SceneObject* link : late) Body(*link).SetMass(0);
    for (int i = 0; i < 30; ++i) {
        Step(1);
        reference = std::max(reference, fastest(always));
        after = std::max(after, fastest(late));
    }
    // The limit is relative because even a well-behaved heap moves at some speed as it lands; half
    // as much again is the room given for the two not moving alike.
    EXPECT_LT(after, 1.5f * reference) << "the always weightless heap peaked at " << reference << " m/s";
}

// A door: a box 1 m to +X of a hinge about +Y held by an object with no body.
struct Door {
    // Plain pointers into the runtime, which creates and destroys the objects; a Door must not be
    // used after they are gone.
    SceneObject* frame;
    SceneObject* leaf;
    HingeJoint* hinge;
};

Door MakeDoor(PhysicsFixture& f, core::Runtime& runtime) {
    (void)f;
    SceneObject& frame = runtime.CreateObject("frame");
    frame.GetTransform().SetPosition(Vec3(0, 2, 0));
    auto& hinge = frame.AddComponent<HingeJoint>();
    hinge.SetAxis(Vec3(0, 1, 0));
    // At right angles to the hinge axis, and along the leaf as it stands when connected.
    hinge.SetSecondaryAxis(Vec3(1, 0, 0));
    SceneObject& leaf = runtime.CreateObject("leaf");
    leaf.GetTransform().SetPosition(Vec3(1, 2, 0));
    // Centred at x = 1 and 2 m wide, the leaf reaches from 0 to 2, so its edge lies on the hinge
    // line.
    leaf.AddComponent<BoxCollider>().SetSize(Vec3(2, 1, 0.1f));
    // Without angular drag, nothing but the hinge's own limits, motor or spring slows the turn.
    leaf.AddComponent<Rigidbody>().SetAngularDrag(0);
    hinge.SetConnectedBody(leaf.GetComponent<Rigidbody>());
    return {&frame, &leaf, &hinge};
}

// The leaf's heading: 0 at rest, positive turning +X towards -Z (right-handed about +Y).
float Heading(SceneObject& leaf) {
    // A turn of 30 degrees about +Y takes the right vector to (0.87, 0, -0.5), so z is negated to
    // make the result +30.
    Vec3 x = leaf.GetTransform().Right();
    return std::atan2(-x.z, x.x) * RAD2DEG;
}

TEST_F(JointTest, HingeAngleIsRightHandedAndStaysInItsLimits) {
    Door door = MakeDoor(*this, runtime);
    door.hinge->SetUseLimits(true);
    // The limits differ in size as well as sign, so an angle with the wrong sign would stop the
    // door at the wrong place and fail.
    door.hinge->SetLimits({-10, 30});
    Rigidbody& leaf = Body(*door.leaf);
    for (int i = 0; i < 120; ++i) {
        leaf.AddTorque(Vec3(0, 3, 0));
        Step(1);
    }
    EXPECT_NEAR(door.hinge->Angle(), 30, 2);
    // Heading is worked out from the transform alone, so it checks the joint's own angle
    // independently.
    EXPECT_NEAR(Heading(*door.leaf), door.hinge->Angle(), 0.5f) << "the angle is the leaf's turn";
    EXPECT_NEAR(Position(*door.leaf).y, 2, 0.01f) << "the hinge carries it";
    // The opposite torque must carry the leaf back through its rest pose to the other limit, 40
    // degrees away.
    for (int i = 0; i < 120; ++i) {
        leaf.AddTorque(Vec3(0, -3, 0));
        Step(1);
    }
    EXPECT_NEAR(door.hinge->Angle(), -10, 2);
}

TEST_F(JointTest, HingeMotorTurnsAtItsSpeedAndSpringSettlesOnItsTarget) {
    Door door = MakeDoor(*this, runtime);
    door.hinge->SetUseMotor(true);
    door.hinge->SetMotor({90, 50});
    Step(60);
    EXPECT_NEAR(Body(*door.leaf).AngularVelocity().y, 90 * DEG2RAD, 0.05f);
    // 90 degrees a second for 60 steps, or half a second, makes 45; the 4 degrees of slack cover
    // getting up to speed.
    EXPECT_NEAR(door.hinge->Angle(), 45, 4);
    // The motor is switched off before the spring goes on, so that only the spring decides where
    // the leaf ends up.
    door.hinge->SetUseMotor(false);
    door.hinge->SetUseSpring(true);
    door.hinge->SetSpring({20, 4, -20});
    Step(360);
    EXPECT_NEAR(door.hinge->Angle(), -20, 1);
    EXPECT_NEAR(Heading(*door.leaf), -20, 1);
}

TEST_F(JointTest, HingeSpringSwitchedOffLetsGoAndOnAgainPullsToItsNewTarget) {
    Door door = MakeDoor(*this, runtime);
    door.hinge->SetUseSpring(true);
    door.hinge->SetSpring({20, 4, -20});
    Step(360);
    // An assertion, because the rest of the test is about the leaf leaving this angle or staying
    // at it.
    ASSERT_NEAR(door.hinge->Angle(), -20, 1);
    door.hinge->SetUseSpring(false);
    // The target changes from -20 to 30 while the spring is off. It must be remembered without
    // acting, and take effect only when the spring is switched on again.
    door.hinge->SetSpring({20, 4, 30});
    Step(240);
    // The tolerance is wider than for a held leaf, since nothing pulls it back if it drifts.
    EXPECT_NEAR(door.hinge->Angle(), -20, 5) << "off, it does not pull towards the new target";
    door.hinge->SetUseSpring(true);
    Step(360);
    EXPECT_NEAR(door.hinge->Angle(), 30, 1);
}

// How far a hanging link has swung away from vertical, in degrees.
float Swing(SceneObject& link) { return std::acos(glm::clamp(link.GetTransform().Up().y, -1.0f, 1.0f)) * RAD2DEG; }

TEST_F(JointTest, ConeTwistKeepsTheSwingInsideItsCone) {
    SceneObject& pivot = Object("shoulder", Vec3(0, 3, 0));
    auto& cone = pivot.AddComponent<ConeTwistJoint>();
    // The axis points down, the way the arm hangs, so the cone opens around the hanging pose and a
    // swing is measured from its middle.
    cone.SetAxis(Vec3(0, -1, 0));
    cone.SetSecondaryAxis(Vec3(1, 0, 0));
    cone.SetSwingSpan1(30);
    cone.SetSwingSpan2(30);
    cone.SetTwistSpan(10);
    SceneObject& arm = Object("arm", Vec3(0, 2.6f, 0));
    auto& capsule = arm.AddComponent<CapsuleCollider>();
    capsule.SetRadius(0.05f);
    // At 0.8 m long and centred 0.4 m below the shoulder, the capsule has its upper end on the
    // joint.
    capsule.SetHeight(0.8f);
    arm.AddComponent<Rigidbody>();
    cone.SetConnectedBody(&Body(arm));
    float widest = 0;
    // The blow lands on the lower tip, 2.6 - 0.4 = 2.2, where it turns the arm most. A single
    // impulse is used, so the arm may swing back afterwards.
    Body(arm).AddForceAtPosition(Vec3(6, 0, 0), Vec3(0, 2.2f, 0), ForceMode::Impulse);
    for (int i = 0; i < 120; ++i) {
        Step(1);
        // The peak is kept because the arm may have left the edge of the cone by the last step.
        // Both bounds matter: too small a swing would never have tested the limit of 30.
        widest = std::max(widest, Swing(arm));
    }
    EXPECT_GT(widest, 25) << "it swung out to the cone";
    EXPECT_LT(widest, 34) << "and not beyond";
    EXPECT_NEAR(glm::distance(Position(arm), Vec3(0, 3, 0)), 0.4f, 0.02f) << "still on the shoulder";
}

TEST_F(JointTest, ConeTwistMotorTurnsTowardsItsTarget) {
    SceneObject& pivot = Object("pivot", Vec3(0, 3, 0));
    auto& cone = pivot.AddComponent<ConeTwistJoint>();
    cone.SetSwingSpan1(80);
    cone.SetSwingSpan2(80);
    cone.SetTwistSpan(80);
    SceneObject& arm = Object("arm", Vec3(0.4f, 3, 0)); // along the joint's X
    auto& capsule = arm.AddComponent<CapsuleCollider>();
    capsule.SetRadius(0.05f);
    capsule.SetHeight(0.8f);
    // Lays the capsule along X, so its inner end is on the pivot 0.4 m away.
    capsule.SetDirection(0);
    // Without gravity the arm has no weight to pull it below the motor's target.
    arm.AddComponent<Rigidbody>().SetUseGravity(false);
    cone.SetConnectedBody(&Body(arm));
    cone.SetUseMotor(true);
    cone.SetMaxMotorForce(20);
    // 40 degrees lies well inside the spans of 80, so the motor and not a limit has to stop the
    // arm.
    cone.SetTargetRotation(glm::angleAxis(40 * DEG2RAD, Vec3(0, 0, 1))); // swing towards +Y
    Step(240);
    Vec3 x = arm.GetTransform().Right();
    // Turning about +Z takes +X towards +Y, so the right vector at 40 degrees is (0.77, 0.64, 0)
    // and this reads 40.
    EXPECT_NEAR(std::atan2(x.y, x.x) * RAD2DEG, 40, 3);
}

TEST_F(JointTest, ConfigurableJointLimitsAndDrivesItsAxes) {
    SceneObject& rail = Object("rail", Vec3(0, 3, 0));
    auto& joint = rail.AddComponent<ConfigurableJoint>();
    // Everything is locked first and then opened one motion at a time: sliding along X up to a
    // limit, and all three turns.
    joint.SetAllMotions(ConfigurableJointMotion::Locked);
    joint.SetLinearMotion(0, ConfigurableJointMotion::Limited);
    joint.SetLinearLimit(0.2f);
    // The three turns differ in size and one is negative, so a swapped axis, a flipped sign or a
    // wrong order would give another rotation. As a product it applies the Z turn first and the X
    // turn last.
    Quat target = glm::angleAxis(30 * DEG2RAD, Vec3(1, 0, 0)) * glm::angleAxis(-25 * DEG2RAD, Vec3(0, 1, 0)) *
                  glm::angleAxis(20 * DEG2RAD, Vec3(0, 0, 1));
    for (int axis = 0; axis < 3; ++axis) {
        joint.SetAngularMotion(axis, ConfigurableJointMotion::Free);
        joint.SetAngularDrive(axis, {40, 4, 1000});
    }
    joint.SetTargetRotation(target);
    SceneObject& cart = Box("cart", Vec3(0, 3, 0), Vec3(0.3f));
    joint.SetConnectedBody(&Body(cart));
    for (int i = 0; i < 240; ++i) {
        // The push is kept up to the end, so the cart is still pressed against its limit when it
        // is measured.
        Body(cart).AddForce(Vec3(20, 0, 0));
        Step(1);
    }
    EXPECT_NEAR(Position(cart).x, 0.2f, 0.01f) << "slides to its limit";
    EXPECT_NEAR(Position(cart).y, 3, 0.01f) << "locked axes hold";
    // A quaternion and its negative are the same rotation, so a miss of 1 degree can come out as
    // 359. Taking the smaller of the angle and 360 minus it gives 1 in both cases.
    float off = glm::angle(glm::inverse(target) * cart.GetTransform().Rotation()) * RAD2DEG;
    EXPECT_LT(std::min(off, 360 - off), 2) << "the drives turned it to the target rotation";
}

TEST_F(JointTest, ConfigurableJointTwistLimitIsOneSidedAndItsMotorTurnsTheRightWay) {
    SceneObject& socket = Object("socket", Vec3(0, 3, 0));
    auto& joint = socket.AddComponent<ConfigurableJoint>();
    joint.SetAllMotions(ConfigurableJointMotion::Locked);
    joint.SetAngularMotion(0, ConfigurableJointMotion::Limited);
    // Uneven limits, -10 and 40, show whether the low and high ends are mixed up or mirrored.
    joint.SetLowAngularXLimit(-10);
    joint.SetHighAngularXLimit(40);
    SceneObject& knob = Box("knob", Vec3(0, 3, 0), Vec3(0.3f));
    Body(knob).SetUseGravity(false);
    joint.SetConnectedBody(&Body(knob));
    // Reads the turn about +X from the up vector, which goes from +Y towards +Z: at 40 degrees it
    // is (0, 0.77, 0.64). It does not use the joint, so it checks the sign of the joint's limits.
    auto turn = [&] {
        Vec3 up = knob.GetTransform().Up();
        return std::atan2(up.z, up.y) * RAD2DEG;
    };
    for (int i = 0; i < 120; ++i) {
        Body(knob).AddTorque(Vec3(1, 0, 0));
        Step(1);
    }
    EXPECT_NEAR(turn(), 40, 2);
    for (int i = 0; i < 120; ++i) {
        Body(knob).AddTorque(Vec3(-1, 0, 0));
        Step(1);
    }
    EXPECT_NEAR(turn(), -10, 2);
    // The limits are lifted so that the drive alone decides the turning speed. The knob starts
    // from its low stop and a positive speed takes it away from there.
    joint.SetAngularMotion(0, ConfigurableJointMotion::Free);
    joint.SetAngularDrive(0, {0, 0, 50});
    joint.SetTargetAngularVelocity(Vec3(2, 0, 0));
    Step(30);
    EXPECT_NEAR(Body(knob).AngularVelocity().x, 2, 0.05f);
}

TEST_F(JointTest, JointOnABodyWithoutConnectionHoldsItToTheWorld) {
    SceneObject& lamp = Ball("lamp", Vec3(0, 4, 0), 0.2f);
    // Here the joint is on the falling body itself and no other is connected. Without a hold on
    // the world it would drop about 4.9 m in this second.
    lamp.AddComponent<FixedJoint>();
    Step(120);
    EXPECT_NEAR(Position(lamp).y, 4, 0.01f);
}

TEST_F(JointTest, LosingTheConnectedBodyReleasesTheJoint) {
    SceneObject& anchor = Object("anchor", Vec3(0, 2, 0));
    Joint& joint = AddGrab(anchor, false);
    SceneObject& hand = Ball("hand", Vec3(0, 2, 0), 0.1f);
    joint.SetConnectedBody(&Body(hand));
    Step(5);
    EXPECT_TRUE(joint.IsConnected());
    runtime.Destroy(&hand);
    Step(5);
    // The joint's own object survives, so it has to let go of the destroyed body by itself. The
    // pointer must be cleared too, or ConnectedBody would hand out a body that is gone.
    EXPECT_FALSE(joint.IsConnected());
    EXPECT_EQ(joint.ConnectedBody(), nullptr);
}

} // namespace
} // namespace lurch::engine::physics::testing
