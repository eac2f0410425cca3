// The knock-out replay in the game's own root scene and street, headless: a real hazard knocks
// the player out, the wasted screen comes up, "see what hit you" plays the recorded moments in
// slow motion from a side camera that has him and the culprit in the picture, and afterwards
// the race goes on exactly as in the same race where nobody watched.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "app/ModuleTypes.h"
#include "app/SceneList.h"
#include "engine/core/ContentRoot.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneDump.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/puppet/HumanoidRig.h"
#include "engine/puppet/Puppet.h"
#include "engine/render/Camera.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/Prefs.h"
#include "game/character/Player.h"
#include "game/hazards/KillPlayerCollider.h"
#include "game/race/GameManager.h"
#include "game/replay/KnockoutRecorder.h"
#include "game/replay/KnockoutReplay.h"
#include "game/tuning/RemoteSettingsValues.h"
#include "game/ui/WastedCountdownView.h"
#include "tests/support/TempDir.h"

namespace lurch::game::replay::test {
namespace {

using engine::core::Vec3;
using race::GameManager;
using tuning::RemoteSettingsValues;

// Both races advance by this same fixed step, which is what lets their final dumps be compared
// line by line.
constexpr double FRAME = 1.0 / 60;

// One race of level 1 on a fresh runtime, up to the wasted screen after a knock-out.
class Race {
public:
    // Runtime and physics already exist here through their member initialisers. The body then sets
    // up the shared state that the scene load at its end relies on: content root, types, attached
    // preferences, build list and start parameters.
    Race() {
        engine::core::ContentRoot::Set(LURCH_SOURCE_DIR);
        app::RegisterAllTypes();
        RemoteSettingsValues::ResetClassWide();
        // The seed is fixed so that the watched and the unwatched race draw the same random
        // numbers. Otherwise their dumps could differ for reasons that have nothing to do with the
        // replay.
        engine::core::Random::Global().Seed(7);
        store = engine::storage::KeyValueStore::Open(saveDir.Path()).store;
        engine::storage::Prefs::Attach(store.get());
        // Seen before: no tutorial stops the race.
        engine::storage::Prefs::SetInt(GameManager::TAP_TO_RUN_TUTORIAL_KEY, 1);
        engine::storage::Prefs::SetInt(GameManager::SLOW_DOWN_TUTORIAL_KEY, 1);
        app::SceneListResult list = app::SceneList::Read();
        EXPECT_TRUE(list.Ok()) << list.error;
        runtime->Scenes().SetBuildList(std::move(list.scenes));
        race::GameStartParameters restart;
        restart.restartLevel = true;
        restart.levelToRestart = 1;
        GameManager::GameStartParameters = restart;
        EXPECT_TRUE(runtime->Scenes().LoadScene("0"));
    }
    // Physics was built on the runtime, so it goes first. The store is detached from Prefs before
    // the member that owns it is destroyed, and the class-wide settings and start parameters are
    // cleared so that the next Race begins from the same state.
    ~Race() {
        physics.reset();
        runtime.reset();
        engine::storage::Prefs::Attach(nullptr);
        RemoteSettingsValues::ResetClassWide();
        GameManager::GameStartParameters.reset();
        engine::core::ContentRoot::Set(std::filesystem::current_path());
    }

    void Frames(double seconds) {
        // Rounding keeps a quotient a hair under a whole number from losing a frame: 1.5 s gives
        // 90 frames.
        for (int i = 0; i < int(std::lround(seconds / FRAME)); ++i) runtime->Frame(FRAME);
    }
    // Runs a frame before each check, so at least one passes even when the condition already
    // holds. The limit is counted in frames, not by a clock: 10 s allows about 600.
    bool Until(const std::function<bool()>& done, double limit) {
        for (int i = 0; i < int(limit / FRAME); ++i) {
            runtime->Frame(FRAME);
            if (done()) return true;
        }
        return false;
    }
    // Valid only once the scene has created its GameManager, so a wait that starts earlier must
    // test Instance() first. The accessors below all go through this one.
    GameManager& Game() const { return *GameManager::Instance(); }
    character::Player& You() const { return *Game().player; }
    ui::WastedCountdownView& Wasted() const { return *Game().wastedCountdownView; }
    KnockoutReplay& Replay() const { return *Wasted().knockoutReplay; }
    KnockoutRecorder& Recorder() const { return *Replay().recorder; }

    // The lethal hazard nearest to the player touches his chest, as its trigger would.
    hazards::KillPlayerCollider* KnockOut() {
        const Vec3 hips = You().hips->GetTransform().Position();
        hazards::KillPlayerCollider* nearest = nullptr;
        float best = std::numeric_limits<float>::max();
        // The strict comparison keeps the first of two equally near hazards. Colliders marked
        // isFinish are passed over.
        for (hazards::KillPlayerCollider* hazard : runtime->FindObjectsOfType<hazards::KillPlayerCollider>())
            if (const float d = glm::length(hazard->GetTransform().Position() - hips); !hazard->isFinish && d < best) {
                best = d;
                nearest = hazard;
            }
        engine::puppet::Puppet* puppet = You().puppet.Get();
        // The index stays -1 without a puppet, so Body() is not asked for a part that does not
        // exist.
        const int chest = puppet ? puppet->MuscleIndex(engine::puppet::HumanoidRig::CHEST) : -1;
        auto* collider = chest >= 0 ? puppet->Body(chest)->GetSceneObject().GetComponent<engine::physics::Collider>() : nullptr;
        if (!nearest || !collider) return nullptr;
        // Calling the handler directly needs no real contact, so the knock-out falls on the same
        // frame in both races however far away the hazard is.
        nearest->OnTriggerEnter(*collider);
        return nearest;
    }

    // Members are destroyed in reverse order, so the store goes before the directory it was opened
    // in. Physics must stay below the runtime because its initialiser dereferences it.
    lurch::testing::TempDir saveDir;
    std::unique_ptr<engine::storage::KeyValueStore> store;
    std::unique_ptr<engine::core::Runtime> runtime = std::make_unique<engine::core::Runtime>();
    std::unique_ptr<engine::physics::PhysicsWorld> physics = std::make_unique<engine::physics::PhysicsWorld>(*runtime);
};

// Holds copies, because the Race they are read from is gone by the time two outcomes are compared.
struct Outcome {
    std::string dump; // every object's path, flags and pose
    float gameTimer = 0;
    float countdown = 0;
    float timeScale = 0;
};

// The first lines where two scene dumps part, for the failure message.
std::string FirstDifference(const std::string& a, const std::string& b) {
    // Walks both dumps in step and stops at the end of the shorter one, so surplus lines are not
    // counted. Lines with a hash are skipped, and the latest path line tells which object a
    // difference belongs to.
    std::istringstream left(a), right(b);
    std::string l, r, context, found;
    int differences = 0;
    while (std::getline(left, l) && std::getline(right, r)) {
        if (l.find("\"path\"") != std::string::npos) context = l;
        if (l == r || l.find("\"hash\"") != std::string::npos) continue;
        // Prints the first 12 differences but counts them all: 40 differing lines give 12 excerpts
        // and "40 lines differ".
        if (differences++ < 12) found += context + "\n  watched:   " + l + "\n  unwatched: " + r + "\n";
    }
    return found + std::to_string(differences) + " lines differ";
}

// The same race, watched or not; `watching` looks at each frame of the replay.
Outcome RaceToTheWastedScreen(const std::function<void(Race&, hazards::KillPlayerCollider&)>& watching) {
    Race race;
    EXPECT_TRUE(race.Until([&] { return GameManager::Instance() && race.Game().joystickCanvas->ActiveSelf(); }, 30));
    race.Frames(1.5);
    hazards::KillPlayerCollider* culprit = race.KnockOut();
    EXPECT_NE(culprit, nullptr);
    // Without a hazard or a chest collider there is nothing to watch, and an empty outcome goes
    // back after the failure above.
    if (!culprit) return {};
    EXPECT_TRUE(race.Game().wasted);
    EXPECT_TRUE(race.Until([&] { return race.Wasted().isShow; }, 10));
    // The recorder is expected to have sampled a full second past the knock-out, so the wait for
    // the screen and this half second together must cover that.
    race.Frames(0.5);
    // An empty function counts as false, so the unwatched race goes straight on. Both then run the
    // same two seconds, and the replay's frames are the only extra ones.
    if (watching) watching(race, *culprit);
    race.Frames(2);
    return {engine::core::SceneDump::Write(*race.runtime), race.Game().gameTimer, race.Wasted().timer,
            engine::core::Time::TimeScale()};
}

TEST(KnockoutReplayRace, TheReplayShowsWhatHitHimFromTheSideAndTheRaceGoesOnAsIfNobodyWatched) {
    // This race is finished and torn down before the second begins, which matters because both use
    // the same GameManager instance, Prefs and random generator.
    const Outcome unwatched = RaceToTheWastedScreen({});
    int heldFrames = 0;
    const Outcome watched = RaceToTheWastedScreen([&](Race& race, hazards::KillPlayerCollider& culprit) {
        KnockoutRecorder& recorder = race.Recorder();
        // A failed ASSERT leaves only this lambda. The race still runs its last two seconds and
        // the comparisons below are still made.
        ASSERT_TRUE(recorder.LastKnockout());
        EXPECT_EQ(recorder.LastKnockout()->culprit.Get(), &culprit.GetSceneObject()) << "the culprit is on record";
        const KnockoutRecorder::Track* runner = recorder.RunnerTrack(race.You());
        ASSERT_NE(runner, nullptr);
        EXPECT_EQ(runner->ring.Parts(), 11) << "every bone of his body";
        EXPECT_NE(recorder.HazardTrack(culprit.GetSceneObject()), nullptr);
        // Four seconds up to one second after the knock-out, then nothing more.
        EXPECT_NEAR(runner->ring.NewestTime() - runner->ring.OldestTime(), 4, 0.05);
        EXPECT_NEAR(runner->ring.NewestTime() - recorder.LastKnockout()->time, 1, 0.05);
        ASSERT_TRUE(race.Wasted().replayButton->ActiveSelf()) << "offered";

        KnockoutReplay& replay = race.Replay();
        race.Wasted().SeeWhatHitYouClicked();
        ASSERT_TRUE(replay.IsPlaying());
        EXPECT_NEAR(replay.SpanEnd() - replay.SpanStart(), 1.5, 1e-6) << "3 s at half speed";
        EXPECT_LT(replay.SpanStart(), recorder.LastKnockout()->time);
        EXPECT_GT(replay.SpanEnd(), recorder.LastKnockout()->time);
        const double shownBefore = replay.ShownTime();
        const float countdownLeft = race.Wasted().timer, raceClock = race.Game().gameTimer;
        // The cap ends the loop if the replay never stops. 400 frames are well above the 180
        // expected, so the frame count below would then fail.
        while (replay.IsPlaying() && heldFrames < 400) {
            race.runtime->Frame(FRAME);
            ++heldFrames;
            // The frame that ends the replay is counted but not examined, since the game may
            // already have its own camera and clocks back.
            if (!replay.IsPlaying()) break;
            // The first frame still shows the starting moment, hence the minus one: at frame 61
            // the replay has moved on 60 / 60 * 0.5 = 0.5 s.
            EXPECT_NEAR(replay.ShownTime() - shownBefore, (heldFrames - 1) * FRAME * 0.5, 1e-5) << "slow motion";
            const engine::render::Camera* camera = engine::render::Camera::Main(*race.runtime);
            for (const Vec3& seen : {race.You().hips->GetTransform().Position(), culprit.GetTransform().Position()}) {
                // Viewport x and y run from 0 to 1 across the picture, and a positive z lies in
                // front of the camera.
                const Vec3 view = camera->WorldToViewportPoint(seen);
                EXPECT_TRUE(view.z > 0 && view.x > 0 && view.x < 1 && view.y > 0 && view.y < 1)
                    << "frame " << heldFrames << ": out of the picture at " << view.x << ", " << view.y << ", " << view.z;
            }
            EXPECT_EQ(race.Wasted().timer, countdownLeft) << "the count waits";
            EXPECT_EQ(race.Game().gameTimer, raceClock) << "the race clock waits";
        }
    });
    // 3 s are 180 frames, with two frames of slack for the start and the end.
    EXPECT_NEAR(heldFrames, 3 / FRAME, 2) << "three seconds of replay";
    // Compared exactly, without tolerance: with the same seed and steps, even a single extra tick
    // during the replay would show.
    EXPECT_EQ(watched.gameTimer, unwatched.gameTimer);
    EXPECT_EQ(watched.countdown, unwatched.countdown) << "the count waited for the replay";
    EXPECT_EQ(watched.timeScale, unwatched.timeScale);
    // A plain truth check keeps two whole scene dumps out of the failure message, which shows only
    // the excerpt.
    EXPECT_TRUE(watched.dump == unwatched.dump) << "the race went on differently after the replay:\n"
                                                << FirstDifference(watched.dump, unwatched.dump);
}

} // namespace
} // namespace lurch::game::replay::test
