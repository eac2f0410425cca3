// The game's effect templates as the street and the menus copy them: each reads, puts
// particles in the air at once and, being a one-shot, removes itself when it is done.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/ContentRoot.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Runtime.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTypes.h"
#include "game/GameTypes.h"
#include "game/scene/EffectSpawner.h"
#include "game/scene/ParticlesAutoDestroy.h"
#include "game/settings/Comfort.h"

namespace lurch::game::scene {
namespace {

using engine::core::SceneObject;
using engine::render::ParticleSystem;

// Sums the particles of every system on the object and on everything below it, depth first, so an
// effect built from several nested systems counts as one.
int LiveParticles(const SceneObject& root) {
    int count = 0;
    // A std::function, because the lambda has to call itself by name for the children.
    std::function<void(const engine::core::Transform&)> add = [&](const engine::core::Transform& t) {
        for (const ParticleSystem* s : t.GetSceneObject().GetComponents<ParticleSystem>()) count += s->ParticleCount();
        for (const engine::core::Transform* child : t.Children()) add(*child);
    };
    add(root.GetTransform());
    return count;
}

TEST(EffectTemplates, EachPutsParticlesInTheAirAndRemovesItselfWhenDone) {
    engine::core::ContentRoot::Set(LURCH_SOURCE_DIR);
    engine::render::RegisterRenderTypes();
    RegisterTypes();
    struct Case {
        const char* path;
        int atLeast;      // particles in the air at their fullest
        // Counted in simulated time: 2 seconds allow 120 frames of a sixtieth.
        float doneWithin; // seconds
    };
    const Case cases[] = {
        {"content/templates/effects/dust_puff.json", 25, 2},
        {"content/templates/effects/confetti_burst.json", 300, 5},
        {"content/templates/effects/beer_fountain.json", 300, 8},
        {"content/templates/effects/sparkles.json", 40, 3},
    };
    for (const Case& c : cases) {
        // Each effect gets its own runtime, so nothing left from one case can touch the next.
        engine::core::Runtime runtime;
        std::string error;
        auto effect = engine::core::Template::Load(c.path, error);
        ASSERT_TRUE(effect) << error;
        SceneObject* copy = engine::core::Instantiate(*effect, {3, 0, 40}, engine::core::IdentityQuat());
        ASSERT_NE(copy, nullptr) << c.path;
        EXPECT_NE(copy->GetComponent<ParticlesAutoDestroy>(), nullptr) << c.path << ": a one-shot cleans up";
        // The loop needs a reference that turns false once the object is destroyed; the plain
        // pointer would be left dangling.
        const engine::core::Ref<SceneObject> watched(copy);
        int fullest = 0;
        int frames = 0;
        // The cap of 600 frames, ten seconds, ends the loop for an effect that never goes. The
        // frame that removes the copy is counted too.
        for (; watched && frames < 600; ++frames) {
            runtime.Frame(1.0 / 60);
            // Checked again because the frame just run may have removed the copy.
            if (watched) fullest = std::max(fullest, LiveParticles(*watched));
        }
        EXPECT_GE(fullest, c.atLeast) << c.path;
        EXPECT_FALSE(watched) << c.path << " is still there after ten seconds";
        EXPECT_LE(frames, int(c.doneWithin * 60)) << c.path;
    }
}

// Fewer flashes: the confetti's additive sparkle burst stays dark, the paper still flies and the
// copy still cleans up after itself.
TEST(EffectTemplates, WithFlashingReducedTheConfettiKeepsItsPaperButNotItsSparkles) {
    engine::core::ContentRoot::Set(LURCH_SOURCE_DIR);
    engine::render::RegisterRenderTypes();
    RegisterTypes();
    // The pass with flashing allowed is the control: it proves the sparkles do appear, so their
    // absence in the second pass means something.
    for (bool reduce : {false, true}) {
        SCOPED_TRACE(reduce);
        // Set before the spawn, so the copy lives its whole life under the setting.
        settings::Comfort::SetReduceFlashing(reduce);
        engine::core::Runtime runtime;
        std::string error;
        auto effect = engine::core::Template::Load("content/templates/effects/confetti_burst.json", error);
        ASSERT_TRUE(effect) << error;
        auto& spawner = runtime.CreateObject("Finish").AddComponent<EffectSpawner>();
        spawner.effect = engine::core::TemplateRef(effect);
        const engine::core::Ref<SceneObject> copy(spawner.SpawnNow());
        ASSERT_TRUE(copy);
        int sparkles = 0, paper = 0, frames = 0;
        for (; copy && frames < 600; ++frames) {
            runtime.Frame(1.0 / 60);
            if (!copy) break;
            // Looks at the systems on the copy itself, not on its children, and keeps the highest
            // count of an additive one.
            for (const ParticleSystem* s : copy->GetComponents<ParticleSystem>())
                sparkles = std::max(sparkles, s->additive ? s->ParticleCount() : 0);
            // Takes off the sparkles' peak, not their present count, so with a single additive
            // system the paper can only be understated: 300 alive, 30 of them sparkles after a
            // peak of 80, counts as 220 paper and not 270.
            paper = std::max(paper, LiveParticles(*copy) - sparkles);
        }
        // One check for both passes: sparkles must be seen when reduce is false and must be
        // missing when it is true.
        EXPECT_EQ(sparkles == 0, reduce);
        EXPECT_GE(paper, 200);
        EXPECT_FALSE(copy) << "removed when done";
    }
    // The setting is class-wide and the last pass turned it on, so it is turned off for the tests
    // that follow.
    settings::Comfort::SetReduceFlashing(false);
}

} // namespace
} // namespace lurch::game::scene
