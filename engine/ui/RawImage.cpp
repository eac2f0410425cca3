#include "engine/ui/RawImage.h"

namespace lurch::engine::ui {

void RawImage::Populate(GraphicContext& c) {
    UiTexture tex{externalTexture ? nullptr : texture, externalTexture};
    // The rectangle's lower-left corner shows the bottom of the chosen texture area.
    core::Vec2 uvLowerLeft(uvRect.x, uvRect.y + uvRect.w), uvUpperRight(uvRect.x + uvRect.z, uvRect.y);
    c.out.RectQuad(c.rect, uvLowerLeft, uvUpperRight, c.color, tex);
}

void RawImage::Describe(core::TypeBuilder<RawImage>& t) { t.Base<Graphic>().Field("uvRect", &RawImage::uvRect); }

} // namespace lurch::engine::ui
