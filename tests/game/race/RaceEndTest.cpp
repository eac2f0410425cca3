// The two ends of a race: the wasted sequence in real time and the finish sequence in game time.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/PostProcessVolume.h"
#include "game/camera/CameraFollow.h"
#include "game/camera/OrbitCameraController.h"
#include "game/ui/ResultTableView.h"
#include "game/ui/WastedCountdownView.h"
#include "tests/game/race/RaceFixture.h"

namespace lurch::game::race::testing {
namespace {

using engine::physics::Rigidbody;

// Drives a race controller into a knock-out and into a finish, then steps the runtime frame by
// frame and reads the results off the objects the controller was given. The knock-out test builds
// its scene through MakeWastedRace, which leaves pointers to the newest set of objects in the
// fixture's members; the finish test builds its own inside the loop. Both tests repeat their run
// at different time scales within one runtime, so objects of earlier passes stay alive and the
// time scale has to be put back to 1 at the end of a pass.
class RaceEndTest : public RaceFixture {
protected:
    // Builds the rig and the follow camera before the race, because the controller's fields are
    // filled in during its setup, before its first frame.
    GameManager& MakeWastedRace() {
        wastedPanel = &Panel("Wasted Label");
        countdown = &Add<ui::WastedCountdownView>(Object("Wasted Countdown"), [](ui::WastedCountdownView& v) { v.countdownTime = 5; });
        volume = &Add<engine::render::PostProcessVolume>(Object("Post"), [](engine::render::PostProcessVolume& p) {
            p.colorGrading.saturation = 50;
        });
        SceneObject& target = Object("Runner");
        rig = &Add<camera::OrbitCameraController>(Object("Rig"), [&](camera::OrbitCameraController& r) {
            r.target = &target.GetTransform();
            r.distance = r.distanceTarget = 5;
            r.maxDistance = 8;
        });
        follow = &Add<camera::CameraFollow>(Object("Follow"), [&](camera::CameraFollow& f) {
            f.cameraController = rig;
            f.y = 20;
        });
        GameManager& race = MakeRace([&](GameManager& g) {
            g.wastedLabel = wastedPanel;
            g.wastedCountdownView = countdown;
            g.postProcessVolume = volume;
            g.cameraController = rig;
            g.cameraFollow = follow;
        });
        // MakeRace leaves the strength bar hidden and the stick's canvas inactive, so both are
        // switched on here; otherwise the checks that a knock-out hides them would pass without it
        // doing anything.
        strength->Show();
        stickCanvas->SetActive(true);
        return race;
    }

    ui::RectTransformLerp* wastedPanel = nullptr;
    ui::WastedCountdownView* countdown = nullptr;
    engine::render::PostProcessVolume* volume = nullptr;
    camera::OrbitCameraController* rig = nullptr;
    camera::CameraFollow* follow = nullptr;
};

TEST_F(RaceEndTest, AKnockOutDrainsThePictureForFourRealSecondsThenOffersTheCountdownOnce) {
    struct Case {
        float timeScale;
        bool grading;
    };
    // At scale 0.4 a sequence counted in game time would need 10 real seconds instead of 4, so the
    // slower cases tell the two clocks apart. With grading disabled the saturation must stay at 50
    // while the rest plays as usual.
    for (const Case c : {Case{1, true}, Case{0.4f, true}, Case{0.4f, false}}) {
        SCOPED_TRACE(::testing::Message() << "time scale " << c.timeScale << (c.grading ? "" : ", no grading"));
        GameManager& race = MakeWastedRace();
        volume->colorGrading.enabled = c.grading;
        runtime.GetTime().timeScale = c.timeScale;

        race.PlayerKilled();
        EXPECT_TRUE(race.wasted);
        EXPECT_FALSE(Shown(*strengthPanel));
        EXPECT_TRUE(Shown(*wastedPanel));
        EXPECT_FALSE(stickCanvas->ActiveSelf());
        // The knock-out raises the rig's limit from 8 to 11 at once; the distance itself gets
        // there during the sequence.
        EXPECT_EQ(rig->maxDistance, 11);
        const auto sequence = race.animateWastedBlackScreenCor;
        ASSERT_NE(sequence, 0u);
        race.PlayerKilled();
        EXPECT_EQ(race.animateWastedBlackScreenCor, sequence) << "a second knock-out changes nothing";

        // Four seconds are 64 frames of 1/16 s, and the tiny tolerance means the countdown has to
        // appear on exactly that frame.
        EXPECT_NEAR(RealSecondsUntil([&] { return countdown->isShow; }), 4, 1e-6);
        EXPECT_NEAR(volume->colorGrading.saturation, c.grading ? -100.0f : 50.0f, 3) << "approached, not forced";
        EXPECT_NEAR(rig->distanceTarget, 11, 0.1f);
        EXPECT_NEAR(follow->y, 60, 1);

        // The respawn stops the sequence and clears it; the next knock-out plays it all again.
        race.StopCoroutine(race.animateWastedBlackScreenCor);
        // The handle is cleared along with the flag, since stopping the coroutine from outside is
        // not relied on to reset either of them.
        race.animateWastedBlackScreenCor = 0;
        race.wasted = false;
        countdown->Hide();
        follow->RestoreAngle();
        race.PlayerKilled();
        Seconds(2);
        // The follow angle runs from 20 to 60 in 4 s, so 2 s in it is near 40. That holds just if
        // RestoreAngle has brought it back to 20 first.
        EXPECT_NEAR(follow->y, 40, 1) << "halfway again";
        EXPECT_FALSE(countdown->isShow);
        EXPECT_NEAR(RealSecondsUntil([&] { return countdown->isShow; }), 2, 1e-6);
        runtime.GetTime().timeScale = 1;
    }
}

// The checks fix a timeline in game seconds: the camera swings until 2.5, the body is held until
// about 3.5, and the pull ends at 6.5 together with the result table. At half speed the same steps
// take 13 real seconds.
TEST_F(RaceEndTest, TheFinishSwingsToTheViewThenLeadsTheLimpBodyByItsHandInGameTime) {
    for (float timeScale : {1.0f, 0.5f}) {
        SCOPED_TRACE(timeScale);
        ui::RectTransformLerp& tablePanel = Panel("Result Panel");
        auto& table = Add<ui::ResultTableView>(Object("Result Table"), [&](ui::ResultTableView& v) { v.rects = {&tablePanel}; });
        Rigidbody& hand = Add<Rigidbody>(Object("Left Hand", Vec3(1, 1, 40)));
        Rigidbody& hips = Add<Rigidbody>(Object("Hips", Vec3(0, 1, 40)));
        SceneObject& anchor = Object("Hand Anchor");
        auto& joint = Add<engine::physics::FixedJoint>(anchor);
        SceneObject& goal = Object("Finish Hand Point", Vec3(0, 1.5f, 50));
        GameManager& race = MakeRace([&](GameManager& g) {
            g.resultTableView = &table;
            g.playerLeftHand = &hand;
            g.playerRigidbodies = {&hand, &hips};
            g.playerLeftHandJoint = &joint;
            g.playerLeftHandJointTransform = &anchor.GetTransform();
            g.playerLeftHandFinishPosition = &goal.GetTransform();
        });
        strength->Show();
        race.playGameTimer = true;
        runtime.GetTime().timeScale = timeScale;

        race.PlayerFinished();
        const double start = realClock;
        EXPECT_FALSE(Shown(*strengthPanel));
        EXPECT_EQ(race.finishCameraPositionWeight, 0);
        double gameTime = 0;
        // Each frame adds 1/16 s at full speed and 1/32 s at half speed, so the loop runs 40 or 80
        // frames. At full speed the weight after 10 frames is 0.625 / 2.5 = 0.25.
        while (gameTime < 2.5 - 1e-4) {
            EXPECT_LT(race.finishCameraPositionWeight, 1);
            EXPECT_NEAR(race.finishCameraPositionWeight, gameTime / 2.5, 1e-4);
            Frame();
            gameTime += FRAME * timeScale;
        }
        EXPECT_EQ(race.finishCameraPositionWeight, 1) << "exactly 1 from the frame on which 2.5 s have passed";
        EXPECT_EQ(hand.Mass(), 1) << "the hand is not grabbed before the hold";

        // Rounded to whole frames this is 1.0625 game seconds at either speed, just past the start
        // of the pull, so the anchor has barely left the hand.
        Seconds(1.05 / timeScale);
        EXPECT_EQ(hand.Mass(), 0);
        EXPECT_EQ(hips.Mass(), 0);
        EXPECT_EQ(joint.ConnectedBody(), &hand);
        EXPECT_LT(glm::distance(anchor.GetTransform().Position(), Vec3(1, 1, 40)), 0.6f) << "the pull starts at the hand";
        Seconds(1.5 / timeScale);
        EXPECT_NEAR(anchor.GetTransform().Position().z, 45, 0.6f) << "halfway along the pull";
        EXPECT_TRUE(race.playGameTimer);
        EXPECT_FALSE(Shown(tablePanel));

        // RealSecondsUntil gives -1 when its limit runs out, so a table that never appears ends
        // the test here.
        ASSERT_GT(RealSecondsUntil([&] { return Shown(tablePanel); }), 0);
        EXPECT_NEAR((realClock - start) * timeScale, 6.5, 1e-6);
        EXPECT_LT(glm::distance(anchor.GetTransform().Position(), goal.GetTransform().Position()), 1e-5f);
        EXPECT_FALSE(race.playGameTimer) << "the race clock stops with the result table";
        EXPECT_EQ(race.finishCameraPositionWeight, 1);
        runtime.GetTime().timeScale = 1;
    }
}

} // namespace
} // namespace lurch::game::race::testing
