#pragma once
// The sun: a directional light shining along its object's +Z. The renderer lights the scene
// with the brightest enabled one and casts its shadows.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Reflect.h"

namespace lurch::engine::render {

enum class LightShadows { None, Hard, Soft };

class Light : public core::Component {
    LURCH_TYPE(Light)
public:
    core::Color color{1.0f, 0.95f, 0.84f, 1.0f}; // warm afternoon sun
    // With the default ambient light, a face square to the sun comes out a little above its own colour.
    float intensity = 0.65f;
    LightShadows shadows = LightShadows::Soft;
    float shadowStrength = 0.7f; // 0: no darkening, 1: shadowed faces get ambient only
    // Shadow-map bias in texels: pushes the lookup out along the surface normal (acne).
    float shadowNormalBias = 1.5f;

    // The direction the light travels (its +Z).
    core::Vec3 Direction() const;
};

} // namespace lurch::engine::render

namespace lurch::engine::core {
template <> struct Codec<render::LightShadows> {
    static std::string Name() { return "light shadows"; }
    static bool Read(render::LightShadows& out, const Value& v, ReadContext& c);
    static Value Write(render::LightShadows in, WriteContext&);
};
} // namespace lurch::engine::core
