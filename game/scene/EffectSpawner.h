#pragma once
// Puts a copy of an effect template (a dust puff, confetti) where something happens: scene
// events call Spawn(), or a runner entering this object's trigger does, or the object's
// first frame with `spawnOnStart`. The copy stands on
// its own in the scene, upright at `at` (or the part `atPath` below it) plus `offset`, or
// rides along under that part when `attach`; one-shot effects remove themselves
// (ParticlesAutoDestroy).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"
#include "engine/core/TemplateRef.h"
#include "engine/core/Transform.h"

namespace lurch::game::scene {

class EffectSpawner final : public engine::core::Component {
    LURCH_TYPE(EffectSpawner)
public:
    engine::core::TemplateRef effect;
    engine::core::Ref<engine::core::Transform> at; // empty: this object
    // A path below `at`, looked up at each spawn: parts built while the game runs (the ragdoll's
    // "Ragdoll/hips") cannot be referenced from the scene. Not found: `at` itself.
    std::string atPath;
    engine::core::Vec3 offset{0.0f};               // in world space
    bool attach = false;
    float delay = 0;                    // game seconds from the call to the copy
    bool spawnOnStart = false;
    bool spawnOnTriggerEnter = false;
    float cooldown = 1;                 // game seconds before the trigger spawns again

    // After `delay`, a copy of `effect`; without a template, nothing.
    void Spawn();
    // At once; null without a template or when the copy fails (logged).
    engine::core::SceneObject* SpawnNow();

    void Start() override;
    void OnTriggerEnter(engine::core::Component& otherCollider) override;

    // Stops the copy's additive particle systems, for players who asked for fewer flashes.
    static void SilenceFlashes(engine::core::SceneObject& copy);

private:
    engine::core::Coroutine SpawnLater(float seconds);

    double lastTriggerSpawn = -1e9;
};

} // namespace lurch::game::scene
