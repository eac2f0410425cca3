#pragma once
// Small sprites born from an emitter, moved on the CPU in fixed steps of STEP seconds (game
// time, or real time with `unscaledTime`), so a seed gives the same particles whatever the
// frame rate. Each frame the renderer draws a system's live particles as camera-facing quads
// in one instanced draw; headless runs simulate them and draw nothing.
//
// Particle systems on the objects below this one are its child systems: Play, Stop, Clear
// and IsAlive reach them too unless told otherwise.
//
// In scene files:
//   {"type": "ParticleSystem", "fields": {"duration": 0.5, "looping": false, "rateOverTime": 0,
//    "bursts": [{"time": 0, "count": 40}], "startLifetime": [0.6, 1.2], "startSpeed": [2, 4],
//    "startSize": 0.3, "startColor": {"palette": ["#E63946", "#FFD23F"]}, "gravity": 1,
//    "shape": {"type": "Cone", "angle": 30}, "sizeOverLifetime": [[0, 1], [1, 0]],
//    "colorOverLifetime": [[0, "#FFFFFF"], [1, "#FFFFFF00"]], "sprite": "Square"}}
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "engine/core/Reflect.h"
#include "engine/render/ParticleTypes.h"
#include "engine/render/Texture.h"

namespace lurch::engine::render {

struct Particle {
    core::Vec3 position{0.0f}; // in the simulation space
    core::Vec3 velocity{0.0f};
    float age = 0;
    float lifetime = 1;
    float size = 1;            // at birth; sizeOverLifetime scales it
    float rotation = 0;        // radians about the view axis
    float angularVelocity = 0; // radians per second
    core::Color color{1, 1, 1, 1}; // at birth; colorOverLifetime tints it
};

class ParticleSystem : public core::Component {
    LURCH_TYPE(ParticleSystem)
public:
    static constexpr float STEP = 1.0f / 60.0f;

    // One loop of emission, in seconds; a system that does not loop stops emitting after it.
    float duration = 5;
    bool looping = true;
    float startDelay = 0;
    bool playOnAwake = true;
    int maxParticles = 1000;
    uint32_t seed = 0; // 0: drawn from the run's random numbers when the system wakes
    ParticleSpace simulationSpace = ParticleSpace::World;
    bool unscaledTime = false;

    ParticleRange startLifetime{2, 2};
    ParticleRange startSpeed{2, 2};
    ParticleRange startSize{0.3f, 0.3f};
    ParticleRange startRotation{0, 0};   // degrees
    ParticleRange angularVelocity{0, 0}; // degrees per second
    ParticleColorRange startColor;
    float gravity = 0; // in multiples of 9.81 m/s², downwards
    float drag = 0;    // the share of its speed a particle keeps after 1 s is e^-drag

    float rateOverTime = 10; // particles per second while emitting
    std::vector<ParticleBurst> bursts;
    ParticleShape shape;

    ParticleGradient colorOverLifetime;
    ParticleCurve sizeOverLifetime;

    ParticleSprite sprite = ParticleSprite::SoftDot;
    bool additive = false; // adds light (sparkles) instead of covering what is behind
    std::shared_ptr<Texture> texture; // optional, multiplies the sprite

    void Awake() override;
    void Update() override;

    // Starts emitting from the beginning of the loop; a system that emits already goes on.
    void Play() { Play(true); }
    void Play(bool withChildren);
    // Stops emitting; the particles in the air live out their lives.
    void Stop() { Stop(true); }
    void Stop(bool withChildren);
    // Removes every live particle at once.
    void Clear() { Clear(true); }
    void Clear(bool withChildren);
    // `count` particles now, besides the schedule (limited by maxParticles).
    void Emit(int count);
    // A fresh sequence of random numbers from `value`.
    void SetSeed(uint32_t value);

    // This system alone: it still has emission to do (its delay, loop or bursts).
    bool IsEmitting() const { return emitting; }
    // Emitting or with live particles (with its child systems: any of them).
    bool IsAlive(bool withChildren = true) const;
    int ParticleCount() const { return int(particles.size()); }
    const std::vector<Particle>& Particles() const { return particles; }
    // The enabled systems on active objects anywhere below this one.
    std::vector<ParticleSystem*> ChildSystems() const;

    // Advances by `seconds` in whole steps; the rest carries over to the next call.
    void Simulate(float seconds);
    // Time since the last step, to draw moving particles between steps.
    float Leftover() const { return float(accumulator); }

    core::Color ColorOf(const Particle& p) const;
    float SizeOf(const Particle& p) const;

private:
    void Step();
    void EmitScheduled(double from, double to);
    void EmitBursts(double from, double to);
    void Spawn(int count);

    core::Random random;
    std::vector<Particle> particles;
    double clock = 0;       // seconds since Play, the start delay included
    double carry = 0;       // the part of a particle the rate has owed so far
    double accumulator = 0; // time not yet stepped
    bool emitting = false;
};

} // namespace lurch::engine::render
