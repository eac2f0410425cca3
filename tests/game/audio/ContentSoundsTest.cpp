/*
 * Checks that the sounds named in the JSON content exist and are wired up. One test scans the
 * files as plain text and looks up each synth: name; the other two instantiate templates into the
 * fixture's runtime, then search it by component type, so the parts of several templates are
 * judged together. Types must be registered and the content root set before a template is loaded,
 * which the fixture does for each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "app/ModuleTypes.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ContentRoot.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Template.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/Button.h"
#include "game/audio/FootStepSoundAnimEvent.h"
#include "game/audio/IntervalCue.h"
#include "game/audio/RunnerNearCue.h"
#include "game/audio/SoundsManagerLink.h"
#include "game/audio/TransportSound.h"
#include "game/character/Player.h"
#include "game/race/GameManager.h"

namespace lurch::game::audio {
namespace {

namespace fs = std::filesystem;
using engine::audio::AudioSource;

class ContentSounds : public ::testing::Test {
protected:
    void SetUp() override {
        app::RegisterAllTypes();
        engine::core::ContentRoot::Set(LURCH_SOURCE_DIR);
        runtime.BeginBatch(); // the race the templates name, only to be named
        runtime.CreateObject("Race").AddComponent<race::GameManager>().SetEnabled(false);
        runtime.EndBatch();
    }
    // The root is static and outlives the fixture, so it is pointed at the working directory for
    // whatever runs next in the same process.
    void TearDown() override { engine::core::ContentRoot::Set(fs::current_path()); }

    // Gives null when the template does not load, with the failure already recorded. The log
    // capture opens after Load, which reports through error, so it covers instantiation alone.
    engine::core::SceneObject* Copy(const std::string& path) {
        std::string error;
        const auto asset = engine::core::Template::Load(path, error);
        EXPECT_TRUE(asset) << error;
        engine::core::LogCapture log;
        engine::core::SceneObject* copy = asset ? engine::core::Instantiate(*asset) : nullptr;
        for (const std::string& m : log.Messages(engine::core::LogLevel::Error)) ADD_FAILURE() << path << ": " << m;
        return copy;
    }

    engine::core::Runtime runtime;
    // Declared after runtime and so destroyed before it, while the runtime it was built on still
    // exists.
    std::unique_ptr<engine::physics::PhysicsWorld> world = std::make_unique<engine::physics::PhysicsWorld>(runtime);
};

TEST_F(ContentSounds, EveryCueTheContentNamesExists) {
    const std::regex cue("\"(synth:[^\"]*)\"");
    std::set<std::string> named;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(LURCH_SOURCE_DIR) / "content")) {
        if (entry.path().extension() != ".json") continue;
        std::stringstream text;
        text << std::ifstream(entry.path()).rdbuf();
        // The match iterator points into this string, so it needs a name and must live through the
        // loop.
        const std::string s = text.str();
        for (std::sregex_iterator m(s.begin(), s.end(), cue), end; m != end; ++m) named.insert((*m)[1]);
    }
    // Without a lower limit, a scan that matched nothing would pass, as the loop below would have
    // nothing to check.
    EXPECT_GE(named.size(), 10u);
    for (const std::string& name : named) EXPECT_TRUE(engine::audio::AudioClips::Find(name)) << name;
}

// The runner's steps and the street's sounds are wired to sources that are heard from where
// they happen, and nothing in the templates is reported as broken.
TEST_F(ContentSounds, TheStreetsSoundsArePlacedWhereTheyHappen) {
    engine::core::LogCapture log;
    for (const char* file : {"runner", "hazards/hatchback", "hazards/van", "hazards/taxi", "hazards/bus", "hazards/cyclist",
                             "hazards/chicken", "hazards/policeman"}) {
        SCOPED_TRACE(file);
        ASSERT_TRUE(Copy(std::string("content/templates/") + file + ".json"));
    }
    // Empty references are gathered too: a null counts towards the total and then fails the last
    // loop.
    std::vector<const AudioSource*> placed;
    for (auto* step : runtime.FindObjectsOfType<FootStepSoundAnimEvent>(true)) {
        EXPECT_TRUE(step->player);
        placed.push_back(step->audioSource.Get());
    }
    for (auto* car : runtime.FindObjectsOfType<TransportSound>(true)) {
        EXPECT_TRUE(car->transport);
        ASSERT_TRUE(car->engineSound);
        EXPECT_TRUE(car->engineSound->loop);
        placed.push_back(car->engineSound.Get());
        placed.push_back(car->hornSound.Get());
    }
    for (auto* cue : runtime.FindObjectsOfType<RunnerNearCue>(true)) placed.push_back(cue->audioSource.Get());
    for (auto* cue : runtime.FindObjectsOfType<IntervalCue>(true)) placed.push_back(cue->audioSource.Get());
    for (auto* runner : runtime.FindObjectsOfType<character::Player>(true)) placed.push_back(runner->loseBalanceAudioSource.Get());
    // 13 in all: each TransportSound adds an engine and a horn, so four of them give 8, and the
    // other components give 5. One component lost or added in a template changes the sum.
    EXPECT_EQ(placed.size(), 2u + 4 * 2 + 1 + 1 + 1);
    for (const AudioSource* source : placed) {
        ASSERT_TRUE(source);
        SCOPED_TRACE(source->GetSceneObject().Path());
        EXPECT_TRUE(source->clip);
        EXPECT_EQ(source->spatialBlend, 1);
    }
    // The message is built only when the check fails, so front() does not run on an empty list.
    EXPECT_TRUE(log.Messages(engine::core::LogLevel::Error).empty()) << log.Messages(engine::core::LogLevel::Error).front();
}

TEST_F(ContentSounds, EveryButtonOfTheScreensClicks) {
    int buttons = 0;
    for (const char* file : {"main_menu", "race_screens"}) {
        SCOPED_TRACE(file);
        ASSERT_TRUE(Copy(std::string("content/templates/ui/") + file + ".json"));
    }
    for (auto* button : runtime.FindObjectsOfType<engine::ui::Button>(true)) {
        SCOPED_TRACE(button->GetSceneObject().Path());
        ++buttons;
        // One matching call is enough, but it needs both the method's name and a SoundsManagerLink
        // as target; with an empty target the cast gives null and the call does not count.
        bool clicks = false;
        for (const engine::core::PersistentCall& call : button->onClick.PersistentCalls())
            clicks |= call.method == "PlayButtonSound" && dynamic_cast<SoundsManagerLink*>(call.target.Get());
        EXPECT_TRUE(clicks);
    }
    EXPECT_GE(buttons, 9);
}

} // namespace
} // namespace lurch::game::audio
