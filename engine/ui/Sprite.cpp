/*
 * Maps points of a sprite to texture coordinates and makes sprites that cover a whole image.
 */
#include "engine/ui/Sprite.h"

namespace lurch::engine::ui {

core::Vec2 Sprite::Uv(core::Vec2 fraction) const {
    if (!image || image->width <= 0 || image->height <= 0) return fraction;
    float px = pixelRect.x + fraction.x * pixelRect.width;
    // The fraction runs up but rows run down: with pixelRect y 16 and height 32, 0.25 gives row
    // 40.
    float py = pixelRect.y + (1.0f - fraction.y) * pixelRect.height;
    return {px / float(image->width), py / float(image->height)};
}

std::shared_ptr<Sprite> Sprite::Whole(std::string name, std::shared_ptr<const ImageData> image, float pixelsPerUnit,
                                      core::Vec4 border) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = std::move(name);
    // Must come before image is moved from.
    sprite->pixelRect = {0, 0, float(image ? image->width : 0), float(image ? image->height : 0)};
    sprite->image = std::move(image);
    sprite->pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 1;
    sprite->border = border;
    return sprite;
}

} // namespace lurch::engine::ui
