/*
 * Turns scene events into copies of an effect template. The start, the trigger and outside callers
 * meet in Spawn, which either makes the copy at once or starts a coroutine that waits first.
 * SpawnNow picks the place, makes the copy and, when the comfort setting asks for fewer flashes,
 * passes it to SilenceFlashes. The trigger path alone has a cooldown.
 */
#include "game/scene/EffectSpawner.h"

#include <vector>

#include "engine/core/Instantiate.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "game/settings/Comfort.h"

namespace lurch::game::scene {

using engine::core::Time;

void EffectSpawner::Describe(engine::core::TypeBuilder<EffectSpawner>& t) {
    t.Field("effect", &EffectSpawner::effect)
        .Field("at", &EffectSpawner::at)
        .Field("atPath", &EffectSpawner::atPath)
        .Field("offset", &EffectSpawner::offset)
        .Field("attach", &EffectSpawner::attach)
        .Field("delay", &EffectSpawner::delay)
        .Field("spawnOnStart", &EffectSpawner::spawnOnStart)
        .Field("spawnOnTriggerEnter", &EffectSpawner::spawnOnTriggerEnter)
        .Field("cooldown", &EffectSpawner::cooldown)
        .Method("Spawn", &EffectSpawner::Spawn);
}

void EffectSpawner::Start() {
    if (spawnOnStart) Spawn();
}

void EffectSpawner::Spawn() {
    if (!effect) return;
    // Delayed calls are not merged: two calls start two coroutines and give two copies.
    if (delay > 0)
        StartCoroutine(SpawnLater(delay));
    else
        SpawnNow();
}

engine::core::Coroutine EffectSpawner::SpawnLater(float seconds) {
    co_await engine::core::WaitForSeconds(seconds);
    SpawnNow();
}

engine::core::SceneObject* EffectSpawner::SpawnNow() {
    // Tested again, because callers can come straight to this method and a delayed copy arrives
    // after Spawn made its own test.
    if (!effect) return nullptr;
    // The place is read now, so a delayed copy appears where the target has moved to in the
    // meantime.
    engine::core::Transform* where = at ? at.Get() : &GetTransform();
    if (!atPath.empty())
        if (engine::core::Transform* part = where->Find(atPath)) where = part;
    engine::core::SceneObject* copy = engine::core::Instantiate(effect, where->Position() + offset,
                                                                engine::core::IdentityQuat(), attach ? where : nullptr);
    if (copy && settings::Comfort::ReduceFlashing()) SilenceFlashes(*copy);
    return copy;
}

// Additive sparkles are the flash of an effect: stopped before their first burst, they leave
// the rest (the paper of the confetti, the dust) to play as designed.
void EffectSpawner::SilenceFlashes(engine::core::SceneObject& copy) {
    std::vector<engine::render::ParticleSystem*> systems = copy.GetComponents<engine::render::ParticleSystem>();
    if (auto* first = copy.GetComponent<engine::render::ParticleSystem>())
        for (engine::render::ParticleSystem* child : first->ChildSystems()) systems.push_back(child);
    for (engine::render::ParticleSystem* system : systems)
        if (system->additive) {
            system->Stop(false);
            system->Clear(false);
        }
}

void EffectSpawner::OnTriggerEnter(engine::core::Component&) {
    if (!spawnOnTriggerEnter) return;
    // A body enters with many parts at once: one effect for them all.
    const double now = Time::TimeSinceStart();
    // With a cooldown of 1, an entry at 10.0 spawns, one at 10.4 is dropped and one at 11.0 spawns
    // again. The far negative initial value lets the first entry through.
    if (now - lastTriggerSpawn < cooldown) return;
    lastTriggerSpawn = now;
    Spawn();
}

} // namespace lurch::game::scene
