#pragma once
// How a picture looks to eyes that see fewer colours, for checking that nothing the player must
// notice is told by colour alone: plain luminance (greyscale) and the loss of the green cones
// (deuteranopia, the most common colour blindness), both worked out in linear light.
#include <optional>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/Image.h"

namespace lurch::engine::render {

enum class ColourVision { Normal, Greyscale, Deuteranopia };

// "normal", "greyscale" or "deuteranopia"; none for anything else.
std::optional<ColourVision> ColourVisionFromName(std::string_view name);
std::string_view ColourVisionName(ColourVision vision);

// One sRGB colour (alpha kept) as `vision` sees it.
core::Color SimulateColourVision(ColourVision vision, const core::Color& srgb);
// Every pixel of `image`, in place.
void ApplyColourVision(ColourVision vision, Image& image);

} // namespace lurch::engine::render
