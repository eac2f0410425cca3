// The animated character's root: on the walkable surface, sliding along walls.
#include <cmath>
#include <ostream>

#include "engine/core/Transform.h"
#include "engine/puppet/RagdollBuildOptions.h"
#include "tests/engine/puppet/PuppetFixture.h"

namespace lurch::engine::puppet::testing {
namespace {

class RootTest : public PuppetFixture {
protected:
    KinematicRoot& Character(const Vec3& at) {
        SceneObject& o = runtime.CreateObject("Character");
        o.GetTransform().SetPosition(at);
        auto& root = o.AddComponent<KinematicRoot>();
        root.collisionMask = ~(1u << RagdollBuildOptions::RAGDOLL_LAYER);
        return root;
    }
    // Moves the character as root motion would, `velocity` m/s, for `seconds`; `each` sees
    // every corrected position.
    void Stroll(KinematicRoot& root, const Vec3& velocity, double seconds, const std::function<void(const Vec3&)>& each = {}) {
        Simulate(seconds, [&] {
            core::Transform& t = root.GetTransform();
            if (each) each(t.Position());
            t.SetPosition(t.Position() + velocity * float(FRAME));
            return true;
        });
        runtime.Frame(FRAME); // the last move gets its correction too
    }
};

TEST_F(RootTest, StopsAtAWall) {
    Block("wall", Vec3(0, 1, 3), Vec3(6, 2, 0.4f));
    KinematicRoot& root = Character(Vec3(0));
    float furthest = 0;
    Stroll(root, Vec3(0, 0, 2), 3, [&](const Vec3& p) { furthest = std::max(furthest, p.z); });
    const float face = 3 - 0.2f - root.radius;
    EXPECT_LE(furthest, face + 0.01f);
    EXPECT_GT(root.GetTransform().Position().z, face - 0.05f) << "walked up to it";
    EXPECT_NEAR(root.GetTransform().Position().y, 0, 0.01f);
}

TEST_F(RootTest, SlidesAlongASlantedWall) {
    Block("wall", Vec3(0, 1, 3), Vec3(8, 2, 0.4f), SCENERY_LAYER, Vec3(0, 40, 0));
    KinematicRoot& root = Character(Vec3(0));
    const Vec3 normal = glm::angleAxis(40 * core::DEG2RAD, Vec3(0, 1, 0)) * Vec3(0, 0, -1); // the face towards him
    float closest = 1e9f;
    Stroll(root, Vec3(0, 0, 2), 4, [&](const Vec3& p) { closest = std::min(closest, glm::dot(p - Vec3(0, 0, 3), normal) - 0.2f); });
    EXPECT_GT(closest, root.radius - 0.02f) << "never into the wall";
    EXPECT_GT(std::abs(root.GetTransform().Position().x), 1.0f) << "slid along it";
}

struct StepCase {
    const char* name;
    float height;
    bool climbs;
};
// ctest lists cases by name, not by their bytes.
void PrintTo(const StepCase& c, std::ostream* out) { *out << c.name; }

class StepTest : public RootTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(StepTest, ClimbsOnlySmallSteps) {
    const StepCase& c = GetParam();
    Block("step", Vec3(0, c.height / 2, 4), Vec3(4, c.height, 4));
    KinematicRoot& root = Character(Vec3(0));
    Stroll(root, Vec3(0, 0, 1.5f), 3);
    const Vec3 p = root.GetTransform().Position();
    if (c.climbs) {
        EXPECT_NEAR(p.y, c.height, 0.01f) << c.name;
        EXPECT_GT(p.z, 3) << c.name;
    } else {
        EXPECT_NEAR(p.y, 0, 0.01f) << c.name;
        EXPECT_LT(p.z, 2 - root.radius + 0.02f) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Heights, StepTest,
                         ::testing::Values(StepCase{"kerb", 0.15f, true}, StepCase{"stair", 0.3f, true},
                                           StepCase{"crate", 0.7f, false}),
                         [](const ::testing::TestParamInfo<StepCase>& s) { return std::string(s.param.name); });

TEST_F(RootTest, FollowsARampAndFallsOffALedge) {
    // A 15 degree ramp up to a platform 1 m high, which ends at z = 10.
    const float slope = 15 * core::DEG2RAD, length = 1 / std::sin(slope);
    Block("ramp", Vec3(0, 0.5f, 1 + std::cos(slope) * length / 2) - Vec3(0, 0.05f, 0), Vec3(3, 0.1f, length), SCENERY_LAYER,
          Vec3(-15, 0, 0));
    const float top = 1 + std::cos(slope) * length;
    Block("platform", Vec3(0, 0.5f, (top + 10) / 2), Vec3(3, 1, 10 - top));
    KinematicRoot& root = Character(Vec3(0));
    float worstOnRamp = 0;
    bool fellAtOnce = false;
    float lastY = 0;
    Stroll(root, Vec3(0, 0, 1.5f), 10, [&](const Vec3& p) {
        if (p.z > 1.3f && p.z < top - 0.3f) worstOnRamp = std::max(worstOnRamp, std::abs(p.y - (p.z - 1) * std::tan(slope)));
        if (lastY > 0.9f && p.y < 0.1f) fellAtOnce = true;
        lastY = p.y;
    });
    EXPECT_LT(worstOnRamp, 0.03f) << "on the ramp's surface";
    EXPECT_FALSE(fellAtOnce) << "a fall takes time";
    EXPECT_NEAR(root.GetTransform().Position().y, 0, 0.01f) << "down on the street after the ledge";
    EXPECT_GT(root.GetTransform().Position().z, 11);
}

// Off the end of a platform with nothing below, he stops on the ledge (unless the guard is off)
// and stands there; a ledge that goes away under him does not hold him up.
TEST_F(RootTest, StopsAtALedgeOverTheVoid) {
    for (const float maxDrop : {10.0f, 0.0f}) {
        const Vec3 at(500 + maxDrop * 10, 0, 0); // beyond the street, nothing below
        SceneObject& platform = Block("platform", at + Vec3(0, -0.5f, 2), Vec3(3, 1, 6));
        KinematicRoot& root = Character(at);
        root.maxDrop = maxDrop;
        Stroll(root, Vec3(0, 0, 2), 4);
        const Vec3 p = root.GetTransform().Position();
        if (maxDrop > 0) {
            EXPECT_NEAR(p.y, 0, 0.01f) << "on the platform";
            EXPECT_NEAR(p.z, 5, 0.05f) << "on its edge";
            EXPECT_TRUE(root.IsGrounded());
            runtime.DestroyImmediate(&platform);
            Stroll(root, Vec3(0), 1);
            EXPECT_LT(root.GetTransform().Position().y, -2) << "falls once the ledge is gone";
        } else {
            EXPECT_LT(p.y, -10) << "no guard: off the ledge and down";
        }
    }
}

// A jump far enough to be a script's placement is not swept: the wall in between does not
// stop it.
TEST_F(RootTest, LongMovesAreJumps) {
    Block("wall", Vec3(0, 1, 3), Vec3(6, 2, 0.4f));
    KinematicRoot& root = Character(Vec3(0));
    Simulate(0.1);
    root.GetTransform().SetPosition(Vec3(0, 0, 8));
    Simulate(0.1);
    EXPECT_NEAR(root.GetTransform().Position().z, 8, 1e-4f);
}

} // namespace
} // namespace lurch::engine::puppet::testing
