// Losing and regaining balance: hard contacts knock him over, he comes to rest, gets up the
// way he lies, and is balanced again; soft or unmasked contacts do not count.
#include <ostream>

#include "engine/animation/HumanoidController.h"
#include "engine/puppet/MuscleCollisionBroadcaster.h"
#include "tests/engine/puppet/PuppetFixture.h"

namespace lurch::engine::puppet::testing {
namespace {

using animation::HumanoidController;
using State = BehaviourPuppet::State;

// What a fall looked like, step by step.
struct FallRecord {
    std::vector<State> states; // every state entered, in order
    double lostAt = -1, getUpAt = -1, regainedAt = -1;
    float hipsHeightAtGetUp = 0, speedAtGetUp = 0;
    bool bellyDownAtGetUp = false;
    std::string clipAtGetUp;
    Vec3 headingAtGetUp{0};
};

class BalanceTest : public PuppetFixture {
protected:
    // Runs `seconds`, writing down the balance states and what the body was like when it began
    // to get up.
    FallRecord Watch(Runner& r, double seconds) {
        FallRecord f;
        f.states.push_back(r.balance().GetState());
        double t = 0;
        Simulate(seconds, [&] {
            t += FRAME;
            const State s = r.balance().GetState();
            if (s == f.states.back()) return true;
            f.states.push_back(s);
            if (s == State::Unpinned && f.lostAt < 0) f.lostAt = t;
            if (s == State::GetUp && f.getUpAt < 0) {
                f.getUpAt = t;
                f.hipsHeightAtGetUp = r.HipsPosition().y;
                f.speedAtGetUp = r.puppet().AverageSpeed();
                f.bellyDownAtGetUp = (r.Body("hips").Rotation() * Vec3(0, 0, 1)).y < 0;
                f.clipAtGetUp = std::string(r.animator->GetCurrentStateInfo(HumanoidController::GET_UP).name);
                f.headingAtGetUp = r.model->GetTransform().Forward();
            }
            if (s == State::Puppet && f.regainedAt < 0) f.regainedAt = t;
            return true;
        });
        return f;
    }

    SceneObject& Throw(const Vec3& from, const Vec3& velocity, const Vec3& size, float mass, int layer = HAZARD_LAYER) {
        SceneObject& box = Crate("box", from, size, mass, layer);
        auto* body = box.GetComponent<physics::Rigidbody>();
        body->SetUseGravity(false);
        body->SetVelocity(velocity);
        return box;
    }
};

TEST_F(BalanceTest, HeavyBoxKnocksHimOverAndHeGetsUpTheWayHeLies) {
    Runner& r = MakeRunner();
    Simulate(0.5);
    Throw(Vec3(3, 1.2f, 0), Vec3(-8, 0, 0), Vec3(0.6f), 40);
    const FallRecord f = Watch(r, 10);

    EXPECT_EQ(r.loseBalanceEvents, 1);
    EXPECT_EQ(r.regainBalanceEvents, 1);
    ASSERT_EQ(f.states, (std::vector<State>{State::Puppet, State::Unpinned, State::GetUp, State::Puppet}));
    EXPECT_LT(f.lostAt, 1.0) << "the hit is at about 0.3 s";
    // He got up only once he lay still on the street.
    EXPECT_GE(f.getUpAt - f.lostAt, r.balance().minUnpinnedTime);
    EXPECT_LT(f.hipsHeightAtGetUp, r.balance().restHipsHeight);
    EXPECT_LT(f.speedAtGetUp, r.balance().restSpeed);
    EXPECT_EQ(r.balance().LastGetUpFaceDown(), f.bellyDownAtGetUp);
    EXPECT_EQ(f.clipAtGetUp, f.bellyDownAtGetUp ? HumanoidController::GET_UP_FRONT : HumanoidController::GET_UP_BACK);
    // Standing again, on his target, where he fell (not back at the start).
    EXPECT_LT(r.Offset("hips"), 0.15f);
    EXPECT_GT(r.HipsPosition().y, 0.7f);
    EXPECT_LT(r.HipsPosition().x, -0.8f);
    EXPECT_FALSE(r.parts.fall->Enabled());
    EXPECT_TRUE(r.Sound());
}

struct LieCase {
    const char* name;
    float pitch; // +90 face down, -90 on his back
    float yaw;
    bool faceDown;
};
// ctest lists cases by name, not by their bytes.
void PrintTo(const LieCase& c, std::ostream* out) { *out << c.name; }

class GetUpVariantTest : public BalanceTest, public ::testing::WithParamInterface<LieCase> {};

TEST_P(GetUpVariantTest, PlaysTheGetUpOfHowHeLies) {
    const LieCase& c = GetParam();
    Runner& r = MakeRunner();
    Simulate(0.5);
    LayDown(r, c.pitch, c.yaw);
    const FallRecord f = Watch(r, 8);

    const Vec3 expectedHeading = glm::angleAxis(c.yaw * core::DEG2RAD, Vec3(0, 1, 0)) * Vec3(0, 0, 1);
    ASSERT_GT(f.getUpAt, 0) << c.name << ": never got up";
    EXPECT_EQ(r.balance().LastGetUpFaceDown(), c.faceDown) << c.name;
    EXPECT_EQ(f.clipAtGetUp, c.faceDown ? HumanoidController::GET_UP_FRONT : HumanoidController::GET_UP_BACK) << c.name;
    // The clip starts lying as he lies: face down head first, face up feet first.
    EXPECT_GT(glm::dot(f.headingAtGetUp, expectedHeading), 0.9f) << c.name;
    EXPECT_GT(f.regainedAt, f.getUpAt) << c.name;
    EXPECT_EQ(r.regainBalanceEvents, 1) << c.name;
    EXPECT_GT(r.HipsPosition().y, 0.7f) << c.name;
    EXPECT_LT(r.Offset("hips"), 0.15f) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Lying, GetUpVariantTest,
                         ::testing::Values(LieCase{"face_down", 90, 0, true}, LieCase{"face_up", -90, 0, false},
                                           LieCase{"face_down_turned", 90, 120, true}, LieCase{"face_up_turned", -90, -60, false}),
                         [](const ::testing::TestParamInfo<LieCase>& lie) { return std::string(lie.param.name); });

struct ContactCase {
    const char* name;
    int layer;
    float mass;
    float speed;
    bool unpins;
};
// ctest lists cases by name, not by their bytes.
void PrintTo(const ContactCase& c, std::ostream* out) { *out << c.name; }

class ContactTest : public BalanceTest, public ::testing::WithParamInterface<ContactCase> {};

TEST_P(ContactTest, OnlyHardContactsOnMaskedLayersUnpin) {
    const ContactCase& c = GetParam();
    Runner& r = MakeRunner();
    Simulate(0.5);
    Throw(Vec3(0.9f, 1.2f, 0), Vec3(-c.speed, 0, 0), Vec3(0.3f), c.mass, c.layer);
    float lowest = 1;
    Simulate(1.5, [&] {
        for (int i = 0; i < r.puppet().MuscleCount(); ++i) lowest = std::min(lowest, r.puppet().PinMultiplier(i));
        return true;
    });
    if (c.unpins)
        EXPECT_LT(lowest, 0.5f) << c.name;
    else
        EXPECT_EQ(lowest, 1.0f) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Contacts, ContactTest,
                         ::testing::Values(ContactCase{"hard_on_hazard_layer", HAZARD_LAYER, 20, 6, true},
                                           ContactCase{"hard_on_scenery_layer", SCENERY_LAYER, 20, 6, false},
                                           ContactCase{"soft_on_hazard_layer", HAZARD_LAYER, 0.5f, 0.6f, false}),
                         [](const ::testing::TestParamInfo<ContactCase>& contact) { return std::string(contact.param.name); });

// The lethal colliders' shove: clear the velocities, hit the hips' broadcaster with the unpin
// and force they use, then kill. He is thrown away from the push point and lies limp.
TEST_F(BalanceTest, HipsHitThrowsHimOffHisPins) {
    Runner& r = MakeRunner();
    Simulate(0.5);
    auto* broadcaster = r.Body("hips").GetSceneObject().GetComponent<MuscleCollisionBroadcaster>();
    ASSERT_NE(broadcaster, nullptr);
    const Vec3 hips = r.HipsPosition();
    const Vec3 push = hips - Vec3(0, 0.6f, -1); // from in front of him, low
    broadcaster->Hit(50, push * 10000.0f, hips);
    EXPECT_EQ(r.puppet().PinMultiplier(0), 0) << "the hit muscle lets go at once";
    EXPECT_LT(r.puppet().PinMultiplier(r.puppet().MuscleIndex("chest")), 1);
    Simulate(0.5);
    EXPECT_EQ(r.loseBalanceEvents, 1);
    const Vec3 moved = r.HipsPosition() - hips;
    EXPECT_GT(glm::dot(moved, glm::normalize(push)), 0.3f) << "thrown along the push";
    EXPECT_TRUE(r.Sound());
}

// Lying against a barrier the rest test may never hold: the ground ray under the hips can miss
// from where they lie, or the contact nudges a body on every step. He gets up all the same,
// once he has been down `maxUnpinnedTime`, and stands balanced again.
struct StuckCase {
    const char* name;
    bool groundUnseen; // the rest test finds no ground under the hips
    bool nudged;       // a small hit on the hips every step
};
void PrintTo(const StuckCase& c, std::ostream* out) { *out << c.name; }

class StuckTest : public BalanceTest, public ::testing::WithParamInterface<StuckCase> {};

TEST_P(StuckTest, GetsUpInBoundedTime) {
    const StuckCase& c = GetParam();
    Runner& r = MakeRunner();
    Simulate(0.5);
    if (c.groundUnseen) r.balance().restHipsHeight = 0;
    LayDown(r, 90, 0);
    auto* hips = r.Body("hips").GetSceneObject().GetComponent<MuscleCollisionBroadcaster>();
    ASSERT_NE(hips, nullptr);
    const double up = RunUntil(12, [&] {
        if (c.nudged && r.balance().GetState() == State::Unpinned) hips->Hit(0.05f, Vec3(0), r.HipsPosition());
        return r.balance().GetState() == State::GetUp;
    });
    ASSERT_GT(up, 0) << c.name << ": still down after 12 s";
    EXPECT_GE(up, r.balance().maxUnpinnedTime - 0.05) << c.name << ": got up before he lay still";
    EXPECT_LT(up, r.balance().maxUnpinnedTime + 0.1) << c.name;
    Simulate(4);
    EXPECT_EQ(r.balance().GetState(), State::Puppet) << c.name;
    EXPECT_GT(r.HipsPosition().y, 0.7f) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Down, StuckTest,
                         ::testing::Values(StuckCase{"ground_unseen", true, false}, StuckCase{"nudged", false, true}),
                         [](const ::testing::TestParamInfo<StuckCase>& stuck) { return std::string(stuck.param.name); });

// Falls are heavy, arms windmill: while he flies the arms sweep far more than they hang.
TEST_F(BalanceTest, ArmsWindmillWhileHeFalls) {
    auto armSweep = [&](float windmillWeight) {
        Runner& r = MakeRunner(Vec3(float(runners.size()) * 10, 0, 0));
        r.parts.fall->windmillWeight = windmillWeight;
        Simulate(0.5);
        Throw(r.HipsPosition() + Vec3(3, 0.4f, 0), Vec3(-9, 0, 0), Vec3(0.6f), 60);
        const int arm = r.puppet().MuscleIndex("rightUpperArm");
        const int chest = r.puppet().MuscleIndex("chest");
        Quat last = glm::inverse(r.puppet().Body(chest)->Rotation()) * r.puppet().Body(arm)->Rotation();
        float sweep = 0;
        Simulate(1.2, [&] {
            const Quat now = glm::inverse(r.puppet().Body(chest)->Rotation()) * r.puppet().Body(arm)->Rotation();
            if (r.parts.fall->Enabled()) sweep += glm::degrees(glm::angle(glm::normalize(glm::inverse(last) * now)));
            last = now;
            return true;
        });
        EXPECT_EQ(r.loseBalanceEvents, 1);
        return sweep;
    };
    const float windmill = armSweep(0.9f);
    const float hanging = armSweep(0);
    EXPECT_GT(windmill, 1.5f * hanging) << "windmill " << windmill << " deg, hanging " << hanging << " deg";
}

} // namespace
} // namespace lurch::engine::puppet::testing
