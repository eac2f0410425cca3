#include "engine/ui/RawImage.h"

namespace lurch::engine::ui {

void RawImage::Populate(GraphicContext& c) {
    UiTexture tex{externalTexture ? nullptr : texture, externalTexture};
    // The rectangle's lower-left corner shows the bottom of the chosen texture area.
    core::Vec2 uvLowerLeft(uvRect.x, uvRect.y + uvRect.w), uvUpperRight(uvRect.x + uvRect.z, uvRect.y);
    c.out.RectQuad(c.rect, uvLowerLeft, uvUpperRight, c.color, tex);
}

void RawImage::Describe(core::TypeBuilder<RawImage>& t) {
    // A property, not a field: a renderer's texture id means nothing in a saved or copied object.
    t.Base<Graphic>()
        .Field("uvRect", &RawImage::uvRect)
        .Property("externalTexture", [](const RawImage& r) { return int64_t(r.externalTexture); },
                  [](RawImage& r, int64_t id) { r.externalTexture = id > 0 && id <= int64_t(UINT32_MAX) ? uint32_t(id) : 0; });
}

} // namespace lurch::engine::ui
