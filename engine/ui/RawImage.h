#pragma once
// Draws a whole texture over the element's rectangle: a CPU image, or a renderer texture by
// id (a camera's render target). uvRect picks the part shown, in texture coordinates with v
// running down the image's rows; a render target stored bottom-up is shown upright with
// uvRect {0, 1, 1, -1}.
#include <memory>

#include "engine/ui/DrawList.h"
#include "engine/ui/Graphic.h"

namespace lurch::engine::ui {

class RawImage final : public Graphic {
    LURCH_TYPE(RawImage)
public:
    std::shared_ptr<const ImageData> texture; // not saved: set by code
    uint32_t externalTexture = 0;            // not saved: a renderer's id is only valid while it runs
    core::Vec4 uvRect{0, 0, 1, 1};           // x, y, width, height

    void Populate(GraphicContext& context) override;
};

} // namespace lurch::engine::ui
