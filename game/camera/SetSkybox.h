#pragma once
// Gives the scene its sky and ambient light when it starts.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Reflect.h"
#include "engine/render/Material.h"

namespace lurch::game::camera {

class SetSkybox final : public engine::core::Component {
    LURCH_TYPE(SetSkybox)
public:
    std::shared_ptr<engine::render::Material> skyboxMaterial; // null: the camera's background colour
    engine::core::Color ambientColor{0.6f, 0.62f, 0.68f, 1.0f};

    void Start() override { SetSettings(); }
    // Headless runs without a renderer have nothing to set.
    void SetSettings();
};

} // namespace lurch::game::camera
