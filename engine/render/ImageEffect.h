#pragma once
// A full-screen pass on the camera of the same object: after the camera has drawn, its picture
// goes through `material` (an image-effect shader, see Shader.h) before it reaches the screen.
// Several run in component order; colour grading comes last.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"
#include "engine/render/Material.h"

namespace lurch::engine::render {

class ImageEffect : public core::Component {
    LURCH_TYPE(ImageEffect)
public:
    std::shared_ptr<Material> material;
};

} // namespace lurch::engine::render
