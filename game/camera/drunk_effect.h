#pragma once
// The wobbling full-screen pass on the camera. It is an image effect itself, so the one
// `material` both runs the pass and receives the six parameters; they are written every late
// frame, after the blend has run and before the camera draws.
#include "engine/core/Reflect.h"
#include "engine/render/ImageEffect.h"

namespace lurch::game::camera {

class drunk_effect final : public engine::render::ImageEffect {
    LURCH_TYPE(drunk_effect)
public:
    float speed = 0;
    float valueX = 0;
    float valueY = 0;
    float valueMultiplier = 0;
    float offsetTimeMultiplier = 0;
    float offsetMultiplier = 0;

    void LateUpdate() override;
    // Copies the six fields into `material` under the names the shader declares.
    void ApplyToMaterial();
};

} // namespace lurch::game::camera
