// The camera rig system of the late list, through the real entity world: the rig's root eases
// after its follow target from the world origin, and its heading eases as a plain number.
#include <gtest/gtest.h>

#include <functional>

#include "game/camera/CameraTypes.h"
#include "game/entities/CameraComponentRegistrator.h"
#include "game/entities/CameraControllerComponentRegistrator.h"
#include "game/entities/components/CameraRecords.h"
#include "tests/game/entities/EntityWorldFixture.h"

namespace lurch::game::camera::testing {
namespace {

using engine::core::SceneObject;
using engine::core::Transform;
using engine::core::Vec3;
using entities::CameraComponentRegistrator;
using entities::CameraControllerComponentRegistrator;
using Lurchway::Components::CameraControllerComponent;

class CameraControllerSystemTest : public entities::testing::EntityWorldTest {
protected:
    void SetUp() override {
        EntityWorldTest::SetUp();
        RegisterCameraTypes();
    }

    // A rig entity whose root is the object itself.
    SceneObject& Rig(const std::function<void(CameraControllerComponentRegistrator&)>& setup) {
        return Build("rig", [&](SceneObject& o) {
            o.AddComponent<entities::Entity>();
            // The root is the rig's own transform, so the tests can read the smoothed pose
            // straight from the object.
            o.AddComponent<CameraComponentRegistrator>().cameraRoot = &o.GetTransform();
            auto& controller = o.AddComponent<CameraControllerComponentRegistrator>();
            controller.offset = Vec3(0, 3, 0);
            // The caller's setup runs last, so it can replace the offset given above.
            setup(controller);
        });
    }
    // Returns the live record by reference, so a value written through it, such as a new rotation
    // speed, counts from the next frame.
    CameraControllerComponent& Record(const SceneObject& rig) {
        return entities::Entities::World().Get<CameraControllerComponent>(entities::testing::EntityOf(rig));
    }
    SceneObject& Target(const Vec3& at, float heading = 0) {
        SceneObject& o = runtime.CreateObject("target");
        o.GetTransform().SetPositionAndRotation(at, engine::core::EulerToQuat(Vec3(0, heading, 0)));
        return o;
    }
};

TEST_F(CameraControllerSystemTest, TheRootGlidesFromTheOriginAndALongFrameLandsOnTheTarget) {
    struct FollowCase {
        const char* name;
        float followSpeed;
        double frame;
        float firstX, secondX; // the root's x after each frame; the target stands at x = 10
    };
    // The share covered per frame is speed times frame time, at most 1. At 2 x 0.125 = 0.25 the
    // root goes from 0 to 2.5, then covers a quarter of the remaining 7.5 and reaches 4.375. At 4
    // x 1/3 the share would be 1.33 and overshoot to 13.3, so it has to stop at 10.
    const FollowCase cases[] = {
        {"a quarter per frame", 2, 0.125, 2.5f, 4.375f},
        {"exactly all the way", 4, 0.25, 10, 10},
        {"more than all the way", 4, 1.0 / 3, 10, 10},
    };
    SceneObject& target = Target(Vec3(10, 0, 0));
    for (const FollowCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a new rig, because the glide starts from the smoothed position kept in
        // the record.
        SceneObject& rig = Rig([&](CameraControllerComponentRegistrator& r) {
            r.followTarget = &target.GetTransform();
            r.followSpeed = c.followSpeed;
        });
        runtime.Frame(c.frame);
        // The height is 3 from the first frame on: the offset is added in full and is not eased.
        // Exact comparison works because these shares and positions have exact binary values.
        EXPECT_EQ(rig.GetTransform().Position(), Vec3(c.firstX, 3, 0)) << "plus the offset";
        runtime.Frame(c.frame);
        EXPECT_EQ(rig.GetTransform().Position(), Vec3(c.secondX, 3, 0));
        DestroyNow(rig);
    }
}

TEST_F(CameraControllerSystemTest, AHeadingFrom350To10SwingsBackThrough180) {
    SceneObject& heading = Target(Vec3(0), 350);
    SceneObject& rig = Rig([&](CameraControllerComponentRegistrator& r) {
        r.rotationTarget = &heading.GetTransform();
        r.rotationSpeed = 8; // all the way in a frame of 1/8 s
    });
    runtime.Frame(0.125);
    // The swing below is computed from 350, so the test stops here if the first frame did not
    // arrive there.
    ASSERT_NEAR(Record(rig).smoothRotation.y, 350, 1e-3f);

    heading.GetTransform().SetEulerAngles(Vec3(0, 10, 0));
    Record(rig).rotationSpeed = 2;
    runtime.Frame(0.125);
    // At speed 2 a frame covers a quarter of the plain difference 10 - 350 = -340, which is -85
    // and gives 265. The short way round would add a quarter of 20 and give 355.
    EXPECT_NEAR(Record(rig).smoothRotation.y, 350 - 340 * 0.25f, 1e-3f) << "not 355: no shorter path across north";
    EXPECT_NEAR(rig.GetTransform().EulerAngles().y, 265, 1e-3f);
    bool passed180 = false;
    // Each frame leaves three quarters of the gap. After 40 frames the remaining 255 degrees have
    // shrunk to about 0.003, well inside the 0.01 allowed below.
    for (int i = 0; i < 40; ++i) {
        const float before = Record(rig).smoothRotation.y;
        runtime.Frame(0.125);
        const float after = Record(rig).smoothRotation.y;
        EXPECT_LT(after, before);
        // Looks for the one frame that steps over 180; the heading goes 265, 201.25, 153.4, so no
        // frame need land on it.
        passed180 = passed180 || (before > 180 && after <= 180);
    }
    EXPECT_TRUE(passed180);
    EXPECT_NEAR(Record(rig).smoothRotation.y, 10, 0.01f);
    EXPECT_EQ(Record(rig).smoothRotation.x, 0);
    EXPECT_EQ(Record(rig).smoothRotation.z, 0);
}

TEST_F(CameraControllerSystemTest, WithoutTargetsTheRootStillTakesTheSmoothedPose) {
    SceneObject& rig = Rig([](CameraControllerComponentRegistrator&) {});
    // This pose is set by hand only to be overwritten. With no targets the smoothed position and
    // heading stay at zero, and the system still writes them to the root, plus the offset.
    rig.GetTransform().SetPositionAndRotation(Vec3(4, 4, 4), engine::core::EulerToQuat(Vec3(0, 45, 0)));
    runtime.Frame(0.125);
    EXPECT_EQ(rig.GetTransform().Position(), Vec3(0, 3, 0));
    EXPECT_NEAR(rig.GetTransform().EulerAngles().y, 0, 1e-4f);

    // Without a camera record the entity is not the system's, whatever its controller says.
    SceneObject& stray = Build("stray", [](SceneObject& o) {
        // The camera registrator is left out on purpose, while the offset is set, so a system that
        // matched on the controller alone would move the object to (0, 3, 0).
        o.AddComponent<entities::Entity>();
        o.AddComponent<CameraControllerComponentRegistrator>().offset = Vec3(0, 3, 0);
    });
    stray.GetTransform().SetPosition(Vec3(4, 4, 4));
    runtime.Frame(0.125);
    EXPECT_EQ(stray.GetTransform().Position(), Vec3(4, 4, 4));
}

TEST_F(CameraControllerSystemTest, ItIsTheLateListsOnlySystem) {
    entities::Entities::World();
    // The whole list is compared, so adding, renaming or removing a late system fails here.
    EXPECT_EQ(entities::Entities::LateUpdateSystems()->Describe(), std::vector<std::string>{"CameraControllerSystem"});
}

} // namespace
} // namespace lurch::game::camera::testing
