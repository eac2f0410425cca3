#pragma once
// Puts a scene's sky, ambient light, fog and shadow reach into the renderer's settings when it
// is enabled (scene start). A null skybox keeps the sky already set.
#include "engine/core/Component.h"
#include "engine/core/Reflect.h"
#include "engine/render/RenderSettings.h"

namespace lurch::engine::render {

class RenderEnvironment : public core::Component {
    LURCH_TYPE(RenderEnvironment)
public:
    RenderEnvironment() { settings.skybox = nullptr; }

    RenderSettings settings;

    void OnEnable() override { Apply(); }
    // No renderer: nothing to set.
    void Apply();
};

} // namespace lurch::engine::render
