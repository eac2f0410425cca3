// While balanced the ragdoll is where the animation is: standing, walking, turning, running.
#include <ostream>

#include "engine/animation/HumanoidController.h"
#include "tests/engine/puppet/PuppetFixture.h"

namespace lurch::engine::puppet::testing {
namespace {

// The gait is a pointer to a Runner method that sets animator flags, so it needs an animated
// runner.
struct GaitCase {
    const char* name;
    void (Runner::*gait)();
    float turnDegreesPerSecond;
    double seconds;
    float minDistance; // how far the animation must have carried him
    float maxDistance;
};
// ctest lists cases by name, not by their bytes.
void PrintTo(const GaitCase& c, std::ostream* out) { *out << c.name; }

class FollowTest : public PuppetFixture, public ::testing::WithParamInterface<GaitCase> {};

TEST_P(FollowTest, HipsStayOnTheirAnimatedTarget) {
    const GaitCase& c = GetParam();
    Runner& r = MakeRunner();
    Simulate(0.5);
    (r.*c.gait)();
    Vec3 last = r.model->GetTransform().Position();
    float travelled = 0;
    float worstHips = 0;
    bool balanced = true;
    Simulate(c.seconds, [&] {
        // At 45 degrees per second this is 0.75 degrees a frame. Over 10 s he turns 450 degrees, a
        // circle and a quarter.
        r.model->GetTransform().Rotate(Vec3(0, c.turnDegreesPerSecond * float(FRAME), 0));
        worstHips = std::max(worstHips, r.Offset("hips"));
        // Balance must hold on every frame: a loss that is regained before the end still leaves
        // this false.
        balanced = balanced && r.balance().GetState() == BehaviourPuppet::State::Puppet;
        const Vec3 now = r.model->GetTransform().Position();
        // Adds up the path over the ground frame by frame. The straight line from start to end
        // would be short for a walk in circles, and height is left out.
        travelled += glm::length(Vec3(now.x - last.x, 0, now.z - last.z));
        last = now;
        return true;
    });
    const Vec3 end = r.model->GetTransform().Position();
    EXPECT_LT(worstHips, 0.15f) << c.name;
    EXPECT_TRUE(balanced) << c.name;
    EXPECT_EQ(r.loseBalanceEvents, 0) << c.name;
    EXPECT_GE(travelled, c.minDistance) << c.name;
    EXPECT_LE(travelled, c.maxDistance) << c.name;
    EXPECT_NEAR(end.y, 0, 0.02f) << c.name << ": the character stays on the street";
    EXPECT_TRUE(r.Sound());
}

INSTANTIATE_TEST_SUITE_P(Gaits, FollowTest,
                         ::testing::Values(GaitCase{"stand", &Runner::Stand, 0, 5, 0, 0.5f},
                                           GaitCase{"walk", &Runner::Walk, 0, 10, 8, 16},
                                           GaitCase{"walk turning", &Runner::Walk, 45, 10, 4, 16},
                                           GaitCase{"run", &Runner::Run, 0, 6, 12, 40}),
                         [](const ::testing::TestParamInfo<GaitCase>& gait) {
                             std::string n = gait.param.name;
                             // Googletest does not accept spaces in test names, so "walk turning"
                             // becomes "walk_turning".
                             std::replace(n.begin(), n.end(), ' ', '_');
                             return n;
                         });

// The bodies take the animated joint angles, not just the places: the knees and elbows bend
// the way the clips bend them, which also shows the joint limits let the clips through.
TEST_F(FollowTest, JointsTakeTheAnimatedAngles) {
    Runner& r = MakeRunner();
    Simulate(0.5);
    r.Run();
    Simulate(1);
    const Puppet& p = r.puppet();
    // One running total per muscle index. Entry 0 stays zero, since the loops start at 1: each
    // later muscle is measured against its parent.
    std::vector<double> sum(size_t(p.MuscleCount()), 0);
    int samples = 0;
    Simulate(4, [&] {
        for (int i = 1; i < p.MuscleCount(); ++i) {
            const Muscle& m = p.muscles[size_t(i)];
            const Muscle& parent = p.muscles[size_t(m.parent)];
            // The child's rotation as seen from its parent, which takes out the facing of the
            // whole body. With the parent yawed 90 degrees and the child bent 30 more, only the 30
            // remains.
            const Quat animated = glm::inverse(parent.target->Rotation()) * m.target->Rotation();
            const Quat simulated = glm::inverse(parent.rigidbody->Rotation()) * m.rigidbody->Rotation();
            // The rotation still missing between the two joint poses; its angle is zero when they
            // agree. Normalizing first keeps rounding in the products from upsetting the angle.
            sum[size_t(i)] += glm::degrees(glm::angle(glm::normalize(glm::inverse(animated) * simulated)));
        }
        ++samples;
        return true;
    });
    // The limit is on the average over 240 frames, so a joint may lag more than 12 degrees for a
    // moment, as when a leg swings fast.
    for (int i = 1; i < p.MuscleCount(); ++i)
        EXPECT_LT(sum[size_t(i)] / samples, 12.0) << p.muscles[size_t(i)].name << " misses its animated angle on average (degrees)";
}

} // namespace
} // namespace lurch::engine::puppet::testing
