/*
 * Copies the component's settings over the renderer's as a whole, so values left at their defaults
 * replace the current ones too.
 */
#include "engine/render/RenderEnvironment.h"

#include "engine/render/Renderer.h"

namespace lurch::engine::render {

void RenderEnvironment::Describe(core::TypeBuilder<RenderEnvironment>& t) {
    t.Field("settings", &RenderEnvironment::settings).Method("Apply", &RenderEnvironment::Apply);
}

void RenderEnvironment::Apply() {
    Renderer* renderer = Renderer::Of(&GetRuntime());
    if (!renderer) return;
    RenderSettings& target = renderer->Settings();
    // Chosen before the copy, which would overwrite the current sky with null.
    std::shared_ptr<Material> sky = settings.skybox ? settings.skybox : target.skybox;
    target = settings;
    target.skybox = std::move(sky);
}

} // namespace lurch::engine::render
