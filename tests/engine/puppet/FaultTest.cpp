// Faults: a NaN in a body is put right without reaching the rest of the ragdoll; a NaN in the
// animated pose is not followed.
#include <cmath>
#include <limits>
#include <ostream>

#include "tests/engine/puppet/PuppetFixture.h"

namespace lurch::engine::puppet::testing {
namespace {

// Quiet, so arithmetic passes it on without trapping: one bad component can spread through every
// sum it enters.
constexpr float NOT_A_NUMBER = std::numeric_limits<float>::quiet_NaN();
constexpr float INFINITE = std::numeric_limits<float>::infinity();

bool Finite(const Vec3& v);

// The name ends up in failure messages and in the test's own name, so it may hold only letters,
// digits and underscores. The body has to be a muscle name, because Runner::Body looks it up in
// the puppet.
struct FaultCase {
    const char* name;
    const char* body;
    void (*inject)(physics::Rigidbody&);
};
// ctest lists cases by name, not by their bytes.
void PrintTo(const FaultCase& c, std::ostream* out) { *out << c.name; }

class FaultTest : public PuppetFixture, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(FaultTest, NaNInABodyIsRecoveredWithoutSpreading) {
    const FaultCase& c = GetParam();
    Runner& r = MakeRunner();
    Simulate(0.5);
    r.Walk();
    Simulate(1);
    physics::Rigidbody& faulty = r.Body(c.body);
    c.inject(faulty);

    // A latch: once false it stays false, so a fault that reaches a neighbour for a single frame
    // fails the test even if that neighbour is put right later.
    bool othersSound = true;
    auto othersFinite = [&] {
        for (physics::Rigidbody* b : r.puppet().Rigidbodies())
            if (b != &faulty && (!Finite(b->Position()) || !Finite(b->Velocity()) ||
                                 !Finite(b->AngularVelocity())))
                othersSound = false;
    };
    othersFinite();
    float worstLater = 0;
    double t = 0;
    Simulate(2, [&] {
        t += FRAME;
        othersFinite();
        // The first half second is left out, since the body may be off its bone while it is being
        // recovered. The frames after it, about 1.5 s of walking, have to be close again.
        if (t > 0.5) worstLater = std::max(worstLater, r.Offset("hips"));
        return true;
    });
    EXPECT_TRUE(othersSound) << c.name << ": the fault reached other bodies";
    EXPECT_TRUE(r.Sound()) << c.name << ": not recovered";
    EXPECT_GE(r.puppet().Recoveries(), 1) << c.name;
    // 120 frames follow the injection, so a fault that came back each frame would count far beyond
    // two.
    EXPECT_LE(r.puppet().Recoveries(), 2) << c.name << ": recovered over and over";
    EXPECT_LT(worstLater, 0.15f) << c.name << ": walking on its target again";
    EXPECT_TRUE(log.Contains("body " + std::string(c.body), core::LogLevel::Warning)) << c.name;
}

bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

INSTANTIATE_TEST_SUITE_P(
    Faults, FaultTest,
    ::testing::Values(
        FaultCase{"velocity", "leftLowerArm", [](physics::Rigidbody& b) { b.SetVelocity(Vec3(NOT_A_NUMBER)); }},
        FaultCase{"spin", "head", [](physics::Rigidbody& b) { b.SetAngularVelocity(Vec3(0, INFINITE, 0)); }},
        FaultCase{"pose", "chest", [](physics::Rigidbody& b) { b.GetTransform().SetPosition(Vec3(NOT_A_NUMBER, 1, 0)); }},
        FaultCase{"force", "hips", [](physics::Rigidbody& b) { b.AddForce(Vec3(0, NOT_A_NUMBER, 0)); }}),
    [](const ::testing::TestParamInfo<FaultCase>& f) { return std::string(f.param.name); });

// A broken clip that writes NaN into a bone: the body keeps the bone's last good pose and
// nothing goes NaN.
TEST_F(FaultTest, NaNInTheAnimatedPoseKeepsTheLastGoodTarget) {
    // Without an animator nothing but the test writes the bones, so the NaN stays in place.
    Runner& r = MakeRunner(Vec3(0), false);
    Simulate(1);
    core::Transform& bone = r.Bone("leftUpperArm");
    const Vec3 good = r.Body("leftUpperArm").Position();
    Simulate(2, [&] {
        // This runs after each frame, so the NaN is first seen in the second of the 120 frames and
        // is still there in the last.
        bone.SetLocalPosition(Vec3(NOT_A_NUMBER));
        return true;
    });
    EXPECT_TRUE(r.Sound());
    EXPECT_LT(glm::length(r.Body("leftUpperArm").Position() - good), 0.05f);
    EXPECT_EQ(r.puppet().Recoveries(), 0);
    EXPECT_TRUE(log.Contains("not finite", core::LogLevel::Warning));
}

} // namespace
} // namespace lurch::engine::puppet::testing
