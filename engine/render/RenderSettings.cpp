/*
 * Supplies the default sky gradient, picks the fog colour that is in effect, and lists the
 * settings by name for reflection.
 */
#include "engine/render/RenderSettings.h"

namespace lurch::engine::render {

std::shared_ptr<Material> RenderSettings::DefaultSky() {
    return Material::CreateSky({0.29f, 0.56f, 0.89f, 1}, {0.98f, 0.84f, 0.66f, 1}, {0.55f, 0.5f, 0.47f, 1});
}

core::Color RenderSettings::EffectiveFogColor() const {
    // A null skybox, or one whose material has no such colour, falls through to the fixed fogColor
    // even while fogColorFromSky is on.
    if (fogColorFromSky && skybox && skybox->HasColor("_HorizonColor")) return skybox->GetColor("_HorizonColor");
    return fogColor;
}

void Describe(core::TypeBuilder<RenderSettings>& t) {
    t.Field("skybox", &RenderSettings::skybox)
        .Field("ambientColor", &RenderSettings::ambientColor)
        .Field("fog", &RenderSettings::fog)
        .Field("fogColorFromSky", &RenderSettings::fogColorFromSky)
        .Field("fogColor", &RenderSettings::fogColor)
        .Field("fogStartDistance", &RenderSettings::fogStartDistance)
        .Field("fogEndDistance", &RenderSettings::fogEndDistance)
        .Field("shadowDistance", &RenderSettings::shadowDistance);
}

} // namespace lurch::engine::render
