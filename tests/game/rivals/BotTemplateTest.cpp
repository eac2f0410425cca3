// The bot template composed in a scene as the root scene composes it: each copy drives its own
// body (not the first copy's, nor the human runner's), holds its own hand anchor, races under
// a name of the list, and sets off along the route the street hands over.
#include <cmath>
#include <fstream>
#include <memory>

#include "app/ModuleTypes.h"
#include "engine/core/ContentRoot.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/game/rivals/BotFixture.h"
#include "tests/support/TempDir.h"

namespace lurch::game::rivals::testing {
namespace {

// Both bots come from the same template, so a reference tied to the wrong copy shows up as a
// mismatch on Bot 2. Line stands at z 10 with its points at x -2.5 and 2.5, which fixes the target
// a bot may pick: z 10 and x within 2.5 of the middle.
constexpr const char* SCENE = R"({
  "objects": [
    {"name": "Race", "components": [{"type": "GameManager", "fields": {
      "bots": ["/Bot 1", "/Bot 2"], "botNicknames": "/Bot Nicknames", "allPlayers": ["/Bot 1", "/Bot 2"],
      "currentLevelSwerveRestore": {"swerveTime": 5, "restoreTime": 5}}}]},
    {"name": "Bot Nicknames", "components": [{"type": "BotNicknames", "fields": {"local_nicknames": ["Ann", "Bob"]}}]},
    {"name": "Start", "position": [0, 0, 0]},
    {"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "fields": {"size": [20, 1, 40]}}]},
    {"template": "content/templates/bot.json", "name": "Bot 1", "position": [-1, 0, 0],
     "components": [{"type": "Player", "fields": {"respawnPoint": "/Start"}}]},
    {"template": "content/templates/bot.json", "name": "Bot 2", "position": [1, 0, 0],
     "components": [{"type": "Player", "fields": {"respawnPoint": "/Start"}}]},
    {"name": "Route", "components": [{"type": "BotsControlPoints", "fields": {"botControlPoints": ["/Route/Line"]}}],
     "children": [{"name": "Line", "position": [0, 0, 10],
       "components": [{"type": "BotControlPoint", "fields": {"pointA": "A", "pointB": "B"}}],
       "children": [{"name": "A", "position": [-2.5, 0, 0]}, {"name": "B", "position": [2.5, 0, 0]}]}]}
  ]
})";

class BotTemplateTest : public ::testing::Test {
protected:
    // The physics world is built on the runtime, so it is declared after it and created once the
    // runtime exists.
    BotTemplateTest() : physics(std::make_unique<engine::physics::PhysicsWorld>(runtime)) {
        engine::core::ContentRoot::Set(LURCH_SOURCE_DIR);
        app::RegisterAllTypes();
        // These values are class-wide and outlive a test, so they are reset here before the speeds
        // are set, and again in the destructor so that no later test runs with them.
        RemoteSettingsValues::ResetClassWide();
        RemoteSettingsValues::MAN_SPEED_WALK = 1;
        RemoteSettingsValues::MAN_SPEED_RUN = 1;
    }
    ~BotTemplateTest() override {
        // Physics goes first, while the runtime it was built on is still alive.
        physics.reset();
        RemoteSettingsValues::ResetClassWide();
        engine::core::ContentRoot::Set(std::filesystem::current_path());
    }
    // Walks every object and compares full paths. A path that matches nothing gives null, which is
    // why the loop over the bots asserts its root before using it.
    SceneObject* At(const std::string& path) const {
        for (SceneObject* o : runtime.AllObjects())
            if (o->Path() == path) return o;
        return nullptr;
    }

    engine::core::LogCapture log;
    lurch::testing::TempDir dir;
    engine::core::Runtime runtime;
    std::unique_ptr<engine::physics::PhysicsWorld> physics;
};

TEST_F(BotTemplateTest, EachCopyDrivesItsOwnBodyAndSetsOffAlongTheStreetsRoute) {
    const std::string path = (dir.Path() / "bots.json").string();
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the scene is read back from the file.
    std::ofstream(path) << SCENE;
    engine::core::SceneResult loaded = runtime.Scenes().LoadScene(path);
    ASSERT_TRUE(loaded) << loaded.error;
    runtime.Frame(1.0 / 60);

    auto* race = At("Race")->GetComponent<race::GameManager>();
    ASSERT_EQ(race->bots.size(), 2u);
    // An assertion rather than an expectation, because the next check indexes element 0.
    ASSERT_EQ(race->botControlPoints.size(), 1u) << "handed over by the route as it woke";
    EXPECT_EQ(race->botControlPoints[0].Get(), At("Route/Line")->GetComponent<BotControlPoint>());
    for (const char* name : {"Bot 1", "Bot 2"}) {
        SCOPED_TRACE(name);
        SceneObject* root = At(name);
        ASSERT_NE(root, nullptr);
        Bot* bot = root->GetComponent<Bot>();
        Player* body = root->GetComponent<Player>();
        ASSERT_TRUE(bot && body);
        // The fifth character of the name is its digit: "Bot 1" gives index 0 and "Bot 2" index 1,
        // the order of the bots list in the scene.
        EXPECT_EQ(race->bots[name[4] == '1' ? 0 : 1].Get(), bot);
        EXPECT_EQ(bot->playerComponent.Get(), body);
        EXPECT_EQ(bot->gameManager.Get(), race);
        // Compares addresses, not positions: the anchor must be the very object below this copy's
        // root.
        EXPECT_EQ(bot->playerLeftHandJointTransform.Get(), &At(std::string(name) + "/Hand Anchor")->GetTransform());
        EXPECT_EQ(bot->playerLeftHandJoint->AngularMotion(2), engine::physics::ConfigurableJointMotion::Locked);
        EXPECT_EQ(body->playerModel.Get(), &At(std::string(name) + "/Model")->GetTransform());
        EXPECT_TRUE(body->isBot);
        EXPECT_FALSE(body->isPlayer);
        // Either nickname will do, since the test does not fix which bot gets which.
        EXPECT_TRUE(body->playerName == "Ann" || body->playerName == "Bob") << body->playerName;
    }

    race->BeginGameCountdownFinished();
    // Sixty steps of a sixtieth make one simulated second.
    for (int i = 0; i < 60; ++i) runtime.Frame(1.0 / 60);
    for (const auto& bot : race->bots) {
        EXPECT_TRUE(bot->gameStarted);
        // Both ends of the line are at z 10, so z is exact wherever between them the target falls,
        // while x is only bounded by the ends.
        EXPECT_NEAR(bot->target.z, 10, 1e-4f);
        EXPECT_LE(std::abs(bot->target.x), 2.5f);
        EXPECT_GT(bot->playerComponent->playerModel->Position().z, 0.5f) << "running down the street";
    }
    // Only errors that mention "Bot" fail the test; other errors in the log are let through.
    for (const std::string& m : log.Messages(engine::core::LogLevel::Error))
        EXPECT_EQ(m.find("Bot"), std::string::npos) << m;
}

} // namespace
} // namespace lurch::game::rivals::testing
