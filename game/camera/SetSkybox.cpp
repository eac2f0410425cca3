/*
 * Copies the component's sky material and ambient colour into the renderer's settings, at start or
 * whenever SetSettings is called by its registered name; later edits to the fields show only after
 * another call.
 */
#include "game/camera/SetSkybox.h"

#include "engine/render/Renderer.h"

namespace lurch::game::camera {

void SetSkybox::Describe(engine::core::TypeBuilder<SetSkybox>& t) {
    t.Field("skyboxMaterial", &SetSkybox::skyboxMaterial)
        .Field("ambientColor", &SetSkybox::ambientColor)
        .Method("SetSettings", &SetSkybox::SetSettings);
}

void SetSkybox::SetSettings() {
    engine::render::Renderer* renderer = engine::render::Renderer::Of(&GetRuntime());
    if (!renderer) return;
    engine::render::RenderSettings& settings = renderer->Settings();
    settings.skybox = skyboxMaterial;
    settings.ambientColor = ambientColor;
}

} // namespace lurch::game::camera
