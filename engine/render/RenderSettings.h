#pragma once
// The look of the scene around the objects: sky, ambient light, fog and shadow reach. One set
// per runtime, held by its renderer; scenes set it when they start (RenderEnvironment, or the
// game's own components).
#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Reflect.h"
#include "engine/render/Material.h"

namespace lurch::engine::render {

struct RenderSettings {
    // A late-afternoon gradient: warm horizon, clear blue above.
    static std::shared_ptr<Material> DefaultSky();

    std::shared_ptr<Material> skybox = DefaultSky(); // Sky shader; null: the camera's background colour
    core::Color ambientColor{0.6f, 0.62f, 0.68f, 1.0f}; // light from everywhere; keeps shadowed faces readable
    bool fog = true;
    bool fogColorFromSky = true; // use the sky's "_HorizonColor", so the far street melts into it
    core::Color fogColor{0.78f, 0.84f, 0.9f, 1.0f};
    float fogStartDistance = 30;
    float fogEndDistance = 150;
    float shadowDistance = 45; // metres from the camera that get shadows

    core::Color EffectiveFogColor() const;
};

void Describe(core::TypeBuilder<RenderSettings>& type);

} // namespace lurch::engine::render
