/*
 * Starts, stops and clears a particle system, feeds it time and works out how a particle looks at
 * its age. Awake seeds the random numbers before it may start emission, and Update hands each
 * frame's time to Simulate, which spends it in fixed steps. Play, Stop, Clear and IsAlive deal
 * with this system first and then with the list from ChildSystems. That list already reaches down
 * through all levels, so the calls on its members pass false; otherwise deeper systems would be
 * visited again and again.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace lurch::engine::render {

namespace {
// A stalled frame in real time does not make the particles run through seconds at once.
constexpr double MAX_CATCH_UP = 0.25;

// Walks depth first and leaves out the systems on `parent` itself. An inactive or dying object is
// skipped with everything below it, while a disabled system is left out alone and the objects
// below it are still searched.
void Collect(const core::Transform& parent, std::vector<ParticleSystem*>& out) {
    for (core::Transform* child : parent.Children()) {
        core::SceneObject& object = child->GetSceneObject();
        if (!object.ActiveInHierarchy() || object.IsDestroyPending()) continue;
        for (ParticleSystem* system : object.GetComponents<ParticleSystem>())
            if (system->Enabled()) out.push_back(system);
        Collect(*child, out);
    }
}
} // namespace

// The casts pick the overloads without parameters, because the bare name of an overloaded method
// would be ambiguous here.
void ParticleSystem::Describe(core::TypeBuilder<ParticleSystem>& t) {
    t.Field("duration", &ParticleSystem::duration)
        .Field("looping", &ParticleSystem::looping)
        .Field("startDelay", &ParticleSystem::startDelay)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("maxParticles", &ParticleSystem::maxParticles)
        .Field("seed", &ParticleSystem::seed)
        .Field("simulationSpace", &ParticleSystem::simulationSpace)
        .Field("unscaledTime", &ParticleSystem::unscaledTime)
        .Field("startLifetime", &ParticleSystem::startLifetime)
        .Field("startSpeed", &ParticleSystem::startSpeed)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("startRotation", &ParticleSystem::startRotation)
        .Field("angularVelocity", &ParticleSystem::angularVelocity)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("gravity", &ParticleSystem::gravity)
        .Field("drag", &ParticleSystem::drag)
        .Field("rateOverTime", &ParticleSystem::rateOverTime)
        .Field("bursts", &ParticleSystem::bursts)
        .Field("shape", &ParticleSystem::shape)
        .Field("colorOverLifetime", &ParticleSystem::colorOverLifetime)
        .Field("sizeOverLifetime", &ParticleSystem::sizeOverLifetime)
        .Field("sprite", &ParticleSystem::sprite)
        .Field("additive", &ParticleSystem::additive)
        .Field("texture", &ParticleSystem::texture)
        .Method("Play", static_cast<void (ParticleSystem::*)()>(&ParticleSystem::Play))
        .Method("Stop", static_cast<void (ParticleSystem::*)()>(&ParticleSystem::Stop))
        .Method("Clear", static_cast<void (ParticleSystem::*)()>(&ParticleSystem::Clear));
}

void ParticleSystem::Awake() {
    random.Seed(seed ? seed : core::Random::Global().NextU32());
    // Child systems are left out, since each one follows its own playOnAwake when it wakes.
    if (playOnAwake) Play(false);
}

void ParticleSystem::Update() {
    const double dt = unscaledTime ? core::Time::UnscaledDeltaTime() : core::Time::DeltaTime();
    accumulator = std::min(accumulator, MAX_CATCH_UP);
    Simulate(float(dt));
}

void ParticleSystem::Play(bool withChildren) {
    // Calling this on a system that emits does not rewind it. A restart runs through the start
    // delay again and forgets the fraction of a particle still owed, but particles in the air
    // stay.
    if (!emitting) {
        emitting = true;
        clock = 0;
        carry = 0;
    }
    if (withChildren)
        for (ParticleSystem* child : ChildSystems()) child->Play(false);
}

void ParticleSystem::Stop(bool withChildren) {
    emitting = false;
    if (withChildren)
        for (ParticleSystem* child : ChildSystems()) child->Stop(false);
}

void ParticleSystem::Clear(bool withChildren) {
    particles.clear();
    if (withChildren)
        for (ParticleSystem* child : ChildSystems()) child->Clear(false);
}

// Keeps the value in `seed` too, so a later Awake starts the same sequence. Zero is used as it is
// here, whereas Awake takes it as a request for a drawn seed.
void ParticleSystem::SetSeed(uint32_t value) {
    seed = value;
    random.Seed(value);
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    // The system's own state comes first, which saves the walk through the hierarchy when it
    // already gives the answer.
    if (emitting || !particles.empty()) return true;
    if (!withChildren) return false;
    for (const ParticleSystem* child : ChildSystems())
        if (child->IsAlive(false)) return true;
    return false;
}

std::vector<ParticleSystem*> ParticleSystem::ChildSystems() const {
    std::vector<ParticleSystem*> out;
    Collect(GetTransform(), out);
    return out;
}

core::Color ParticleSystem::ColorOf(const Particle& p) const {
    // The curve runs over the share of life used up: at 0.5 s of a 2 s life it is read at 0.25.
    // Spawn keeps lifetimes above zero, so the division holds.
    const core::Color tint = colorOverLifetime.Evaluate(p.age / p.lifetime);
    return {p.color.r * tint.r, p.color.g * tint.g, p.color.b * tint.b, p.color.a * tint.a};
}

float ParticleSystem::SizeOf(const Particle& p) const {
    // A curve that dips below zero gives size 0, not a mirrored quad.
    return p.size * std::max(sizeOverLifetime.Evaluate(p.age / p.lifetime), 0.0f);
}

} // namespace lurch::engine::render
