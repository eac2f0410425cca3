// The small behaviours scenes put on decorations and effects: the diagonal spin, the clean-up
// of finished particle effects, the frame-rate cap and the effect spawner.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/Runtime.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "game/scene/AutoRotate.h"
#include "game/scene/EffectSpawner.h"
#include "game/scene/ParticlesAutoDestroy.h"
#include "game/scene/SetTargetFPS.h"

namespace lurch::game::scene {
namespace {

using engine::core::EulerToQuat;
using engine::core::Quat;
using engine::core::Ref;
using engine::core::SceneObject;
using engine::core::Vec3;
using engine::render::ParticleSystem;

// The same rotation, whichever of the two signs the quaternion carries.
float AngleBetween(const Quat& a, const Quat& b) {
    return 2 * std::acos(std::min(1.0f, std::abs(glm::dot(glm::normalize(a), glm::normalize(b))))) * engine::core::RAD2DEG;
}

class SceneBehaviours : public ::testing::Test {
protected:
    // A one-shot effect: 3 particles of 0.5 s from a loop of 0.2 s, with a child below it.
    SceneObject& OneShot() {
        runtime.BeginBatch();
        SceneObject& object = runtime.CreateObject("Puff");
        auto& system = object.AddComponent<ParticleSystem>();
        system.seed = 1;
        system.looping = false;
        system.duration = 0.2f;
        system.rateOverTime = 0;
        system.startLifetime = {0.5f, 0.5f};
        system.bursts = {{0, 3, 1, 0}};
        object.AddComponent<ParticlesAutoDestroy>();
        runtime.CreateObject("Grit", &object.GetTransform());
        runtime.EndBatch();
        return object;
    }
    void Frames(int count, double dt = 1.0 / 60) {
        for (int i = 0; i < count; ++i) runtime.Frame(dt);
    }

    engine::core::Runtime runtime;
};

TEST_F(SceneBehaviours, AutoRotateTurnsFifteenDegreesAboutXAndYInHalfASecondAndStopsWhenPaused) {
    runtime.GetTime().maximumDeltaTime = 1; // a whole half-second frame, not clamped to a third
    SceneObject& object = runtime.CreateObject("Bottle Sign");
    const Quat start = EulerToQuat({0, 40, 10});
    object.GetTransform().SetLocalRotation(start);
    object.AddComponent<AutoRotate>(); // 30 degrees a second
    runtime.Frame(0.5);
    EXPECT_LT(AngleBetween(object.GetTransform().LocalRotation(), start * EulerToQuat({15, 15, 0})), 0.01f)
        << "one Euler turn (15, 15, 0) in its own space";

    const Quat held = object.GetTransform().LocalRotation();
    engine::core::Time::SetTimeScale(0);
    Frames(10);
    EXPECT_LT(AngleBetween(object.GetTransform().LocalRotation(), held), 1e-4f) << "a time scale of 0 holds it";
    engine::core::Time::SetTimeScale(1);
}

TEST_F(SceneBehaviours, ParticlesAutoDestroyLeavesAnObjectWithoutAParticleSystemAlone) {
    SceneObject& bare = runtime.CreateObject("Decoration");
    bare.AddComponent<ParticlesAutoDestroy>();
    // A system below it is not its own.
    SceneObject& below = runtime.CreateObject("Child", &bare.GetTransform());
    below.AddComponent<ParticleSystem>().looping = false;
    const Ref<SceneObject> watched(&bare);
    Frames(600);
    EXPECT_TRUE(watched) << "ten seconds on, still there";
}

TEST_F(SceneBehaviours, AFinishedEffectGoesWithItsChildrenOnTheFrameItsLastParticleDies) {
    SceneObject& effect = OneShot();
    const Ref<SceneObject> watched(&effect);
    const Ref<SceneObject> child(&effect.GetTransform().GetChild(0).GetSceneObject());
    Frames(30); // born on the first frame, 29 steps old: alive
    ASSERT_TRUE(watched);
    EXPECT_FALSE(effect.GetComponent<ParticleSystem>()->IsEmitting());
    Frames(1);
    EXPECT_FALSE(watched) << "the particles died in this frame's step";
    EXPECT_FALSE(child);

    // A looping effect is never finished.
    runtime.BeginBatch();
    SceneObject& loop = runtime.CreateObject("Fountain");
    loop.AddComponent<ParticleSystem>().rateOverTime = 5;
    loop.AddComponent<ParticlesAutoDestroy>();
    runtime.EndBatch();
    const Ref<SceneObject> fountain(&loop);
    Frames(400);
    EXPECT_TRUE(fountain);
}

TEST_F(SceneBehaviours, SetTargetFPSCapsTheFrameRateAtThreeHundredWhenItStarts) {
    runtime.GetTime().targetFrameRate = 60;
    runtime.CreateObject("Frame Rate").AddComponent<SetTargetFPS>();
    EXPECT_EQ(engine::core::Time::TargetFrameRate(), 60) << "not before the first frame";
    Frames(1);
    EXPECT_EQ(engine::core::Time::TargetFrameRate(), 300);
}

TEST_F(SceneBehaviours, EffectSpawnerPutsACopyAtItsPartAfterItsDelayAndOnceForABodyInItsTrigger) {
    engine::core::ObjectData root;
    root.name = "Pop";
    auto pop = std::make_shared<engine::core::Template>("content/templates/effects/pop.json", root);
    SceneObject& runner = runtime.CreateObject("Runner");
    runner.GetTransform().SetPosition({2, 0, 30});
    runtime.BeginBatch();
    auto& spawner = runtime.CreateObject("Finish Line").AddComponent<EffectSpawner>();
    spawner.effect = engine::core::TemplateRef(pop);
    spawner.at.Reset(&runner.GetTransform());
    spawner.offset = {0, 0.2f, 0};
    spawner.delay = 0.25f;
    spawner.atPath = "Ragdoll/hips";
    spawner.spawnOnTriggerEnter = true;
    runtime.EndBatch();
    // The part is built after the scene, as the ragdoll is.
    SceneObject& ragdoll = runtime.CreateObject("Ragdoll", &runner.GetTransform());
    runtime.CreateObject("hips", &ragdoll.GetTransform()).GetTransform().SetPosition({2.5f, 0.3f, 31});

    spawner.Spawn();
    Frames(14);
    EXPECT_EQ(runtime.Find("Pop"), nullptr) << "a quarter second has not passed";
    Frames(2);
    SceneObject* copy = runtime.Find("Pop");
    ASSERT_NE(copy, nullptr);
    EXPECT_LT(glm::length(copy->GetTransform().Position() - Vec3(2.5f, 0.5f, 31)), 1e-4f);
    EXPECT_EQ(copy->GetTransform().Parent(), nullptr) << "it stays where it was put";

    // Ten body parts cross the line together: one more copy, not ten.
    spawner.delay = 0;
    for (int i = 0; i < 10; ++i) spawner.OnTriggerEnter(runner.GetTransform());
    const std::vector<SceneObject*> objects = runtime.AllObjects();
    const auto copies = std::count_if(objects.begin(), objects.end(), [](const SceneObject* o) { return o->Name() == "Pop"; });
    EXPECT_EQ(copies, 2);
}

} // namespace
} // namespace lurch::game::scene
