// One fixed step of a particle system: the live particles age and move, then the emission the
// step's slice of the loop owes is born.
#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"

namespace lurch::engine::render {

namespace {
constexpr float GRAVITY = 9.81f;
// Ages and clocks add up steps of 1/60 s, which float cannot hold exactly: a particle of 0.5 s
// must not live one step longer because 30 steps came to 0.49999.
constexpr float AGE_EPSILON = 1e-4f;
constexpr double STEP_EPSILON = 1e-7;
constexpr double MIN_DURATION = 0.05;
constexpr double MIN_BURST_INTERVAL = 1e-3;
} // namespace

void ParticleSystem::Simulate(float seconds) {
    if (seconds > 0) accumulator += seconds;
    while (accumulator + STEP_EPSILON >= STEP) {
        Step();
        accumulator -= STEP;
    }
    accumulator = std::max(accumulator, 0.0);
}

void ParticleSystem::Emit(int count) { Spawn(count); }

void ParticleSystem::Step() {
    const float dt = STEP;
    core::Vec3 pull(0, -GRAVITY * gravity, 0);
    if (simulationSpace == ParticleSpace::Local && gravity != 0) pull = GetTransform().InverseTransformDirection(pull);
    const float keep = drag > 0 ? std::exp(-drag * dt) : 1.0f;
    for (size_t i = 0; i < particles.size();) {
        Particle& p = particles[i];
        p.age += dt;
        if (p.age >= p.lifetime - AGE_EPSILON) {
            p = particles.back(); // the last one takes its place and is stepped next
            particles.pop_back();
            continue;
        }
        p.velocity = (p.velocity + pull * dt) * keep;
        p.position += p.velocity * dt;
        p.rotation += p.angularVelocity * dt;
        ++i;
    }

    if (!emitting) return;
    const double from = clock - startDelay;
    const double to = from + dt;
    clock += dt;
    if (to <= 0) return; // still in the start delay
    const double loop = std::max(double(duration), MIN_DURATION);
    const double start = std::max(from, 0.0);
    if (looping) {
        EmitScheduled(start, to);
    } else {
        EmitScheduled(start, std::min(to, loop));
        if (to + STEP_EPSILON >= loop) emitting = false;
    }
}

void ParticleSystem::EmitScheduled(double from, double to) {
    if (to <= from) return;
    carry += std::max(double(rateOverTime), 0.0) * (to - from);
    const double due = std::floor(carry + 1e-6);
    carry = std::max(carry - due, 0.0);
    Spawn(int(std::min(due, double(INT_MAX))));

    if (bursts.empty()) return;
    // Bursts are timed within one loop: split the slice where it wraps into the next.
    const double loop = std::max(double(duration), MIN_DURATION);
    const double base = std::floor((from + STEP_EPSILON) / loop) * loop;
    const double a = std::max(from - base, 0.0);
    const double b = to - base;
    if (b > loop) {
        EmitBursts(a, loop);
        if (looping) EmitBursts(0, b - loop);
    } else {
        EmitBursts(a, b);
    }
}

void ParticleSystem::EmitBursts(double from, double to) {
    const double loop = std::max(double(duration), MIN_DURATION);
    for (const ParticleBurst& burst : bursts) {
        const bool repeats = burst.interval > 0;
        const int cycles = !repeats ? 1 : burst.cycles > 0 ? burst.cycles : INT_MAX; // 0: all through the loop
        // A hair-thin interval from data must not spin through millions of cycles in one step.
        const double interval = repeats ? std::max(double(burst.interval), MIN_BURST_INTERVAL) : 0.0;
        // One cycle early, so rounding cannot skip the cycle that falls right on `from`.
        const double first = repeats ? std::max(std::ceil((from - double(burst.time)) / interval) - 1, 0.0) : 0.0;
        for (double i = first; i < double(cycles); ++i) {
            const double t = double(burst.time) + i * interval;
            if (t >= loop || t >= to) break;
            if (t >= from) Spawn(burst.count);
        }
    }
}

void ParticleSystem::Spawn(int count) {
    const int room = std::max(maxParticles, 0) - int(particles.size());
    count = std::min(count, room);
    if (count <= 0) return;
    const bool world = simulationSpace == ParticleSpace::World;
    const core::Transform& transform = GetTransform();
    const core::Mat4 toWorld = world ? transform.LocalToWorldMatrix() : core::Mat4(1.0f);
    const core::Quat turn = world ? transform.Rotation() : core::IdentityQuat();
    particles.reserve(particles.size() + size_t(count));
    for (int i = 0; i < count; ++i) {
        core::Vec3 position, direction;
        shape.Draw(random, position, direction);
        Particle p;
        p.position = core::Vec3(toWorld * core::Vec4(position, 1.0f));
        p.velocity = turn * direction * startSpeed.Draw(random);
        p.lifetime = std::max(startLifetime.Draw(random), 1e-3f);
        p.size = std::max(startSize.Draw(random), 0.0f);
        p.rotation = startRotation.Draw(random) * core::DEG2RAD;
        p.angularVelocity = angularVelocity.Draw(random) * core::DEG2RAD;
        p.color = startColor.Draw(random);
        particles.push_back(p);
    }
}

} // namespace lurch::engine::render
