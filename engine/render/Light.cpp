/*
 * Registers the light's settings by name, takes its direction from the transform, and converts the
 * shadow kind to and from its name. Reading and writing share one table, so a written name can be
 * read back.
 */
#include "engine/render/Light.h"

#include "engine/core/Transform.h"
#include "engine/render/detail/EnumCodec.h"

namespace lurch::engine::render {

namespace {
// A new LightShadows value needs a row here to have a name; ShadowCodec takes its size from this
// table.
constexpr std::pair<LightShadows, std::string_view> SHADOW_NAMES[] = {
    {LightShadows::None, "None"},
    {LightShadows::Hard, "Hard"},
    {LightShadows::Soft, "Soft"},
};
using ShadowCodec = detail::EnumCodec<LightShadows, std::size(SHADOW_NAMES)>;
} // namespace

void Light::Describe(core::TypeBuilder<Light>& t) {
    t.Field("color", &Light::color)
        .Field("intensity", &Light::intensity)
        .Field("shadows", &Light::shadows)
        .Field("shadowStrength", &Light::shadowStrength)
        .Field("shadowNormalBias", &Light::shadowNormalBias);
}

// Asked from the transform on each call, so there is no stored direction to refresh.
core::Vec3 Light::Direction() const { return GetTransform().Forward(); }

} // namespace lurch::engine::render

namespace lurch::engine::core {
bool Codec<render::LightShadows>::Read(render::LightShadows& out, const Value& v, ReadContext& c) {
    return render::ShadowCodec::Read(out, v, c, render::SHADOW_NAMES, "shadows");
}
Value Codec<render::LightShadows>::Write(render::LightShadows in, WriteContext&) {
    return render::ShadowCodec::Write(in, render::SHADOW_NAMES);
}
} // namespace lurch::engine::core
