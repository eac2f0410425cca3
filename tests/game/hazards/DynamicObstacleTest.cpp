// A pedestrian of the game (the lady's template) on a floor with a navigation mesh: she walks
// from spot to spot for ever facing her way, a destination without a path is replaced on the
// next frame, and a model pushed off the mesh is put back only when it is more than 0.3 m off.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Instantiate.h"
#include "engine/navigation/NavMesh.h"
#include "game/hazards/DynamicObstacle.h"
#include "tests/game/hazards/ObstacleStreet.h"

namespace lurch::game::hazards::testing {
namespace {

class DynamicObstacleTest : public ObstacleStreet {
protected:
    void SetUp() override {
        Floor(15);
        SceneObject* copy = engine::core::Instantiate(Load("content/templates/hazards/lady.json"), Vec3(0, 0.09f, 0),
                                                      engine::core::IdentityQuat());
        ASSERT_TRUE(copy);
        walker = copy->GetComponent<DynamicObstacle>();
        ASSERT_TRUE(walker && walker->characterModel && walker->characterPathfinder3D);
        Seconds(FRAME);
    }
    engine::core::Transform& Model() const { return *walker->characterModel; }
    Vec3 Target() const { return walker->pathfinderTarget->GetTransform().Position(); }

    DynamicObstacle* walker = nullptr;
};

TEST_F(DynamicObstacleTest, SheWalksFromSpotToSpotForEverFacingHerWay) {
    ASSERT_TRUE(walker->pathfinderTarget);
    EXPECT_EQ(walker->pathfinderTarget->Name(), "Dynamic obstacle path target");
    std::set<std::pair<int, int>> spots;
    for (int i = 0; i < 60 * 40; ++i) {
        runtime.Frame(FRAME);
        spots.insert({int(Target().x * 10), int(Target().z * 10)});
        const Vec3 p = Model().Position();
        ASSERT_LE(std::max(std::abs(p.x), std::abs(p.z)), 15.0f) << "left the floor at frame " << i;
        const Vec3 d = walker->characterPathfinder3D->Direction();
        if (glm::length(Vec3(d.x, 0, d.z)) > 0.1f) {
            // Upright, looking along the level part of her way.
            EXPECT_NEAR(glm::dot(Model().Forward(), glm::normalize(Vec3(d.x, 0, d.z))), 1, 1e-3f);
            EXPECT_NEAR(Model().Up().y, 1, 1e-4f);
        }
    }
    EXPECT_GE(spots.size(), 4u);
}

TEST_F(DynamicObstacleTest, ADestinationWithoutAPathIsReplacedOnTheNextFrame) {
    walker->pathfinderTarget->GetTransform().SetPosition({40, 0, 40}); // far off the floor
    walker->characterPathfinder3D->SetDestination(walker->pathfinderTarget.Get());
    ASSERT_TRUE(walker->characterPathfinder3D->Corners().empty());
    runtime.Frame(FRAME);
    EXPECT_LT(glm::distance(Target(), Vec3(0)), 15.0f);
    EXPECT_FALSE(walker->characterPathfinder3D->Corners().empty());
}

TEST_F(DynamicObstacleTest, AModelPushedOffTheMeshIsPutBackOnlyBeyondThreeTenths) {
    walker->characterPathfinder3D->speed = 0;
    runtime.Frame(FRAME);
    engine::navigation::NavMeshHit hit;
    ASSERT_TRUE(engine::navigation::NavMesh::SamplePosition(Model().Position(), 35, &hit));
    const Vec3 onMesh = hit.position;
    Model().SetPosition(onMesh + Vec3(0, 0.2f, 0));
    runtime.Frame(FRAME);
    EXPECT_NEAR(Model().Position().y, onMesh.y + 0.2f, 1e-4f);
    Model().SetPosition(onMesh + Vec3(0, 0.4f, 0));
    runtime.Frame(FRAME);
    EXPECT_NEAR(glm::distance(Model().Position(), onMesh), 0, 1e-3f);
}

} // namespace
} // namespace lurch::game::hazards::testing
