#pragma once
// The values a particle system is described with: random ranges drawn once per particle,
// curves and gradients over a particle's life (t from 0 at birth to 1 at death), bursts and the
// emitter's shape.
//
// In scene data:
//   range     3  |  [1, 2.5]  |  {"min": 1, "max": 2.5}
//   colours   "#FFD23F"  |  {"min": "#FFFFFF", "max": "#FFE0A0"}  |  {"palette": ["#E63946", "#2A9D8F"]}
//   curve     1  |  [[0, 0.4], [0.3, 1], [1, 0]]          (t, value) keys, linear between
//   gradient  "#FFFFFF"  |  [[0, "#FFFFFF"], [1, "#FFFFFF00"]]   (t, colour) keys, linear between
#include <string>
#include <vector>

#include "engine/core/Codec.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Reflect.h"

namespace lurch::engine::render {

struct ParticleRange {
    float min = 0;
    float max = 0;

    float Draw(core::Random& random) const { return min == max ? min : random.Range(min, max); }
};

struct ParticleColorRange {
    core::Color min{1, 1, 1, 1};
    core::Color max{1, 1, 1, 1};
    std::vector<core::Color> palette; // when set, one of these, each as likely

    core::Color Draw(core::Random& random) const;
};

struct ParticleCurve {
    std::vector<core::Vec2> keys; // (t, value), t rising; none: 1 throughout

    float Evaluate(float t) const;
};

struct ParticleGradientKey {
    float time = 0;
    core::Color color{1, 1, 1, 1};
};

struct ParticleGradient {
    std::vector<ParticleGradientKey> keys; // time rising; none: white throughout

    core::Color Evaluate(float t) const;
};

// `count` particles at `time` seconds into each loop, repeated `cycles` times `interval` apart.
struct ParticleBurst {
    float time = 0;
    int count = 10;
    int cycles = 1;
    float interval = 0.1f;
};
void Describe(core::TypeBuilder<ParticleBurst>& t);

// Point: from the centre in every direction. Sphere: from inside `radius`, outwards. Cone:
// from a disc of `radius` across the object's up axis, within `angle` degrees of up (90 is a
// hemisphere).
enum class ParticleShapeType { Point, Sphere, Cone };

struct ParticleShape {
    ParticleShapeType type = ParticleShapeType::Cone;
    float radius = 0.1f;
    float angle = 25;

    // A birth position and unit direction in the emitter's own space.
    void Draw(core::Random& random, core::Vec3& position, core::Vec3& direction) const;
};
void Describe(core::TypeBuilder<ParticleShape>& t);

// How each quad is drawn: a soft round puff, a crisp disc, a flat square (it flutters as it
// spins: confetti), a four-pointed star.
enum class ParticleSprite { SoftDot, Disc, Square, Star };

enum class ParticleSpace { World, Local };

} // namespace lurch::engine::render

namespace lurch::engine::core {
template <> struct Codec<render::ParticleRange> {
    static std::string Name() { return "range"; }
    static bool Read(render::ParticleRange& out, const Value& v, ReadContext& c);
    static Value Write(const render::ParticleRange& in, WriteContext&);
};
template <> struct Codec<render::ParticleColorRange> {
    static std::string Name() { return "colour range"; }
    static bool Read(render::ParticleColorRange& out, const Value& v, ReadContext& c);
    static Value Write(const render::ParticleColorRange& in, WriteContext& c);
};
template <> struct Codec<render::ParticleCurve> {
    static std::string Name() { return "curve"; }
    static bool Read(render::ParticleCurve& out, const Value& v, ReadContext& c);
    static Value Write(const render::ParticleCurve& in, WriteContext&);
};
template <> struct Codec<render::ParticleGradient> {
    static std::string Name() { return "gradient"; }
    static bool Read(render::ParticleGradient& out, const Value& v, ReadContext& c);
    static Value Write(const render::ParticleGradient& in, WriteContext& c);
};
template <> struct Codec<render::ParticleShapeType> {
    static std::string Name() { return "particle shape"; }
    static bool Read(render::ParticleShapeType& out, const Value& v, ReadContext& c);
    static Value Write(render::ParticleShapeType in, WriteContext&);
};
template <> struct Codec<render::ParticleSprite> {
    static std::string Name() { return "particle sprite"; }
    static bool Read(render::ParticleSprite& out, const Value& v, ReadContext& c);
    static Value Write(render::ParticleSprite in, WriteContext&);
};
template <> struct Codec<render::ParticleSpace> {
    static std::string Name() { return "simulation space"; }
    static bool Read(render::ParticleSpace& out, const Value& v, ReadContext& c);
    static Value Write(render::ParticleSpace in, WriteContext&);
};
} // namespace lurch::engine::core
