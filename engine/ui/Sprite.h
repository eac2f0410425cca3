#pragma once
// A picture an Image draws: a rectangle of a CPU image, with an optional 9-slice border.
// Sprites are shared and immutable once made; scene files name them through the SpriteLibrary.
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Rect.h"

namespace lurch::engine::ui {

struct Sprite {
    std::string name;
    std::shared_ptr<const ImageData> image;
    // In image pixels, origin at the image's top-left corner (rows run down).
    Rect pixelRect;
    // 9-slice border in sprite pixels: left, bottom, right, top. Zero: not sliced.
    core::Vec4 border{0.0f};
    // Sprite pixels per canvas unit: a 64-pixel sprite at 2 is 32 units wide at native size.
    float pixelsPerUnit = 1;

    core::Vec2 NativeSize() const { return pixelRect.Size() / pixelsPerUnit; }
    bool HasBorder() const { return border.x > 0 || border.y > 0 || border.z > 0 || border.w > 0; }
    // Texture coordinates of a point given as a fraction of the sprite (0..1, y up).
    core::Vec2 Uv(core::Vec2 fraction) const;

    // A sprite covering all of `image`.
    static std::shared_ptr<Sprite> Whole(std::string name, std::shared_ptr<const ImageData> image,
                                         float pixelsPerUnit = 1, core::Vec4 border = core::Vec4(0.0f));
};

using SpritePtr = std::shared_ptr<const Sprite>;

} // namespace lurch::engine::ui
