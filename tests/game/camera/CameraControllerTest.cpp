// The keyboard follow camera: it eases after the runner tagged "Player", Q and E swing it
// around the runner, and F holds it in place while it keeps looking at the runner.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/input/Key.h"
#include "game/camera/CameraController.h"
#include "tests/game/camera/CameraTestSupport.h"

namespace lurch::game::camera::testing {
namespace {

using engine::input::Key;

class CameraControllerTest : public CameraTest {
protected:
    static constexpr double DT = 0.125;

    // The constructor body runs after all members are initialised, so the runner declared further
    // down already exists. The tag is then in place before any test makes a camera.
    CameraControllerTest() { player.SetTag("Player"); }

    // Offset (0, 5, -10); smoothing 2 eases a quarter of the way each frame of DT.
    CameraController& Camera(float smoothing = 2) {
        // The camera starts at (7, 7, 7), away from every expected position, so a camera that was
        // never moved is easy to tell apart.
        return Add<CameraController>(Object("camera", Vec3(7, 7, 7)), [&](CameraController& c) {
            c.rotateSpeed = 90;
            c.offsetDistance = 10;
            c.offsetHeight = 5;
            c.smoothing = smoothing;
        });
    }
    // The key is down for exactly one frame. The release is only fed here and takes part in the
    // next frame, so run a frame before pressing the same key again.
    void Press(Key key) {
        Input().FeedKey(key, true);
        runtime.Frame(DT);
        Input().FeedKey(key, false);
    }
    static Vec3 Position(const CameraController& c) { return c.GetTransform().Position(); }
    // Needs the camera and the player at different points, since a zero vector cannot be
    // normalised.
    void ExpectLooksAtPlayer(const CameraController& c) {
        const Vec3 towards = glm::normalize(player.GetTransform().Position() - Position(c));
        EXPECT_VEC3_NEAR(c.GetTransform().Forward(), towards, 1e-5f);
    }

    SceneObject& player = Object("runner");
};

TEST_F(CameraControllerTest, EasesAfterThePlayerAndLooksAtIt) {
    CameraController& camera = Camera();
    runtime.Frame(DT);
    // The first frame goes straight to the offset. Easing a quarter of the way from (7, 7, 7)
    // would give (5.25, 6.5, 2.75).
    EXPECT_VEC3_NEAR(Position(camera), Vec3(0, 5, -10), 1e-5f) << "starts at the offset behind the player";
    ExpectLooksAtPlayer(camera);

    player.GetTransform().SetPosition(Vec3(4, 0, 0));
    runtime.Frame(DT);
    // The wanted x is now 4: a quarter of the way gives 1, and the next frame adds a quarter of
    // the remaining 3, which makes 1.75.
    EXPECT_VEC3_NEAR(Position(camera), Vec3(1, 5, -10), 1e-5f);
    ExpectLooksAtPlayer(camera);
    runtime.Frame(DT);
    EXPECT_VEC3_NEAR(Position(camera), Vec3(1.75f, 5, -10), 1e-5f);
}

TEST_F(CameraControllerTest, FHoldsTheCameraLookingAtThePlayerAndFAgainResumesFromThere) {
    CameraController& camera = Camera();
    runtime.Frame(DT);
    player.GetTransform().SetPosition(Vec3(4, 0, 0));
    runtime.Frame(DT);
    const Vec3 held = Position(camera);

    Press(Key::F);
    // The hold already counts in the frame of the key press; one frame later the camera would have
    // eased on to x = 1.75.
    EXPECT_VEC3_NEAR(Position(camera), held, 1e-6f);
    player.GetTransform().SetPosition(Vec3(-6, 0, 8));
    runtime.Frame(DT);
    runtime.Frame(DT);
    EXPECT_VEC3_NEAR(Position(camera), held, 1e-6f) << "held while the player walks off";
    ExpectLooksAtPlayer(camera);

    Press(Key::F);
    const Vec3 wanted = Vec3(-6, 5, -2);
    // From (1, 5, -10) a quarter of the way to (-6, 5, -2) is (-0.75, 5, -8). A jump to the wanted
    // place would fail here.
    EXPECT_VEC3_NEAR(Position(camera), held + (wanted - held) * 0.25f, 1e-5f) << "eases on from where it stood";
    ExpectLooksAtPlayer(camera);
}

TEST_F(CameraControllerTest, QAndESwingTheOffsetAroundThePlayerAndQWinsOverE) {
    struct KeysCase {
        const char* name;
        std::vector<Key> held;
        Vec3 position; // after one frame with smoothing that arrives at once
    };
    // One frame with a key held turns the offset by the full 90 of rotateSpeed. Scaled by the
    // frame time it would be only 11.25 degrees.
    const KeysCase cases[] = {
        {"none", {}, Vec3(0, 5, -10)},
        {"Q", {Key::Q}, Vec3(10, 5, 0)},
        {"E", {Key::E}, Vec3(-10, 5, 0)},
        {"Q and E", {Key::Q, Key::E}, Vec3(10, 5, 0)},
    };
    for (const KeysCase& c : cases) {
        SCOPED_TRACE(c.name);
        CameraController& camera = Camera(8); // 8 per second over 1/8 s: all the way
        // The first frame places the camera at the plain offset before any key is down.
        runtime.Frame(DT);
        for (Key key : c.held) Input().FeedKey(key, true);
        runtime.Frame(DT);
        EXPECT_VEC3_NEAR(Position(camera), c.position, 1e-4f);
        ExpectLooksAtPlayer(camera);
        for (Key key : c.held) Input().FeedKey(key, false);
        // A frame runs after the release, so the next case's camera does not start with these keys
        // held.
        runtime.Frame(DT);
        runtime.DestroyImmediate(&camera.GetSceneObject());
    }
}

TEST_F(CameraControllerTest, WithoutAPlayerItSaysSoAndStaysPut) {
    // The tag is removed before the camera is made, so the camera cannot find the runner at any
    // point.
    player.SetTag("Untagged");
    engine::core::LogCapture log;
    CameraController& camera = Camera();
    Frames(2, DT);
    EXPECT_TRUE(log.Contains("no object is tagged \"Player\"", engine::core::LogLevel::Warning));
    EXPECT_EQ(Position(camera), Vec3(7, 7, 7));
}

} // namespace
} // namespace lurch::game::camera::testing
