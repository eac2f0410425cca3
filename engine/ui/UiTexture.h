#pragma once
// What a piece of UI geometry samples: a CPU image the canvas owns, a renderer texture by id
// (a camera's target), or neither for plain colour.
#include <cstdint>
#include <memory>

#include "engine/ui/DrawList.h"

namespace lurch::engine::ui {

struct UiTexture {
    std::shared_ptr<const ImageData> image;
    uint32_t external = 0;
    bool operator==(const UiTexture& other) const { return image == other.image && external == other.external; }
};

} // namespace lurch::engine::ui
