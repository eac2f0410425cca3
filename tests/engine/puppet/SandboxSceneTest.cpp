// The body sandbox scene runs headless: the swinging box and the car knock him over, the script
// kills and respawns him, and every balance change is in the log with its time.
#include <regex>

#include <gtest/gtest.h>

#include "engine/animation/AnimationTypes.h"
#include "engine/core/ContentRoot.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/puppet/PuppetTypes.h"
#include "engine/render/RenderTypes.h"

namespace lurch::engine::puppet::testing {
namespace {

TEST(SandboxSceneTest, TwentySecondsPrintEveryBalanceChange) {
    physics::RegisterPhysicsTypes();
    animation::RegisterAnimationTypes();
    render::RegisterRenderTypes();
    RegisterPuppetTypes();
    core::ContentRoot::Set(LURCH_SOURCE_DIR);
    core::LogCapture log;
    {
        core::Runtime runtime;
        physics::PhysicsWorld world(runtime);
        core::SceneResult loaded = runtime.Scenes().LoadScene("content/scenes/body_sandbox.json");
        ASSERT_TRUE(loaded.ok) << loaded.error;
        for (int i = 0; i < 20 * 60; ++i) runtime.Frame(1.0 / 60.0);
    }
    std::vector<std::string> changes;
    const std::regex line(R"(Runner/(Ragdoll: balance \w+ -> \w+|Ragdoll: puppet \w+) at (\d+\.\d\d) s)");
    for (const std::string& m : log.Messages(core::LogLevel::Info)) {
        std::smatch found;
        if (std::regex_search(m, found, line)) changes.push_back(found[1].str() + " @" + found[2].str());
    }
    EXPECT_TRUE(log.Messages(core::LogLevel::Error).empty()) << ::testing::PrintToString(log.Messages(core::LogLevel::Error));
    // The sequence: knocked over by the swinging box and by the car, up again after each, killed
    // at 16.5 s and set alive at 18 s by the script.
    auto count = [&](const std::string& what) {
        int n = 0;
        for (const std::string& c : changes) n += c.find(what) != std::string::npos;
        return n;
    };
    EXPECT_GE(count("balance Puppet -> Unpinned"), 2) << ::testing::PrintToString(changes);
    EXPECT_GE(count("balance GetUp -> Puppet"), 1) << ::testing::PrintToString(changes);
    EXPECT_EQ(count("puppet Dead @16.5"), 1) << ::testing::PrintToString(changes);
    EXPECT_EQ(count("puppet Alive @18.0"), 1) << ::testing::PrintToString(changes);
    EXPECT_EQ(changes.back().substr(0, changes.back().find(" @")), "Ragdoll: balance GetUp -> Puppet") << "up again at the end";
}

} // namespace
} // namespace lurch::engine::puppet::testing
