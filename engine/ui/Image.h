#pragma once
// Draws a sprite (or plain colour without one) over the element's rectangle: stretched,
// 9-sliced, or filled part-way for bars and radial timers.
#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"
#include "engine/ui/EnumCodec.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/SpriteLibrary.h"

namespace lurch::engine::ui {

enum class ImageType { Simple, Sliced, Filled };
// Filled images: Horizontal grows from the left (origin 0) or right (1); Vertical from the
// bottom (0) or top (1); Radial360 sweeps from the bottom (0), right (1), top (2) or left (3).
enum class FillMethod { Horizontal, Vertical, Radial360 };

template <> struct EnumNames<ImageType> {
    static constexpr const char* TYPE = "image type";
    static constexpr const char* NAMES[] = {"Simple", "Sliced", "Filled"};
};
template <> struct EnumNames<FillMethod> {
    static constexpr const char* TYPE = "fill method";
    static constexpr const char* NAMES[] = {"Horizontal", "Vertical", "Radial360"};
};

} // namespace lurch::engine::ui

namespace lurch::engine::core {
template <> struct Codec<ui::ImageType> : ui::NamedEnumCodec<ui::ImageType> {};
template <> struct Codec<ui::FillMethod> : ui::NamedEnumCodec<ui::FillMethod> {};
} // namespace lurch::engine::core

namespace lurch::engine::ui {

class Image final : public Graphic {
    LURCH_TYPE(Image)
public:
    SpritePtr sprite;
    ImageType type = ImageType::Simple;
    // Simple images: keep the sprite's proportions, centred in the rectangle.
    bool preserveAspect = false;
    // Sliced images: draw the middle cell.
    bool fillCenter = true;
    // Sliced images: larger values make the border thinner.
    float pixelsPerUnitMultiplier = 1;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true;

    // In [0, 1]: a bar can be handed any ratio and draws full past 1 (scene data is clamped
    // when drawn).
    float FillAmount() const { return std::isnan(fillAmount) ? 0.0f : std::clamp(fillAmount, 0.0f, 1.0f); }
    void SetFillAmount(float value);

    // Drawn instead of `sprite` while set (a button's pressed look); not saved.
    SpritePtr overrideSprite;
    const SpritePtr& ActiveSprite() const { return overrideSprite ? overrideSprite : sprite; }
    // Sizes the element to the sprite's native size.
    void SetNativeSize();

    void Populate(GraphicContext& context) override;

private:
    float fillAmount = 1;
};

} // namespace lurch::engine::ui
