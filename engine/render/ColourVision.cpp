/*
 * Recolours a single colour or a whole image by multiplying it with a 3x3 matrix in linear light.
 * ApplyColourVision sends the pixels one by one through SimulateColourVision, which decodes sRGB,
 * multiplies and encodes again. MatrixFor chooses the matrix, and a null from it means the colours
 * stay exactly as they are. ColourVisionFromName searches through ColourVisionName, so the
 * spellings live in one place.
 */
#include "engine/render/ColourVision.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace lurch::engine::render {

namespace {

using Matrix = std::array<std::array<float, 3>, 3>;

// Rec. 709 luminance, the weights of sRGB's own primaries.
constexpr Matrix GREYSCALE = {{{0.2126f, 0.7152f, 0.0722f}, {0.2126f, 0.7152f, 0.0722f}, {0.2126f, 0.7152f, 0.0722f}}};
// Machado, Oliveira and Fernandes (2009), deuteranopia at full severity; each row sums to one,
// so greys stay grey.
constexpr Matrix DEUTERANOPIA = {{{0.367322f, 0.860646f, -0.227968f},
                                  {0.280085f, 0.672501f, 0.047413f},
                                  {-0.011820f, 0.042940f, 0.968881f}}};

float ToLinear(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }
float ToSrgb(float c) {
    // The matrix can leave the 0 to 1 range: under deuteranopia pure yellow gives red 0.367 +
    // 0.861 = 1.228, and pure blue gives red -0.228. Without the clamp the byte conversion in
    // ApplyColourVision would wrap.
    c = std::clamp(c, 0.0f, 1.0f);
    return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1 / 2.4f) - 0.055f;
}

const Matrix* MatrixFor(ColourVision vision) {
    switch (vision) {
    case ColourVision::Greyscale: return &GREYSCALE;
    case ColourVision::Deuteranopia: return &DEUTERANOPIA;
    case ColourVision::Normal: break;
    }
    return nullptr;
}

} // namespace

std::optional<ColourVision> ColourVisionFromName(std::string_view name) {
    for (ColourVision v : {ColourVision::Normal, ColourVision::Greyscale, ColourVision::Deuteranopia})
        if (ColourVisionName(v) == name) return v;
    return std::nullopt;
}

std::string_view ColourVisionName(ColourVision vision) {
    switch (vision) {
    case ColourVision::Greyscale: return "greyscale";
    case ColourVision::Deuteranopia: return "deuteranopia";
    case ColourVision::Normal: break;
    }
    return "normal";
}

core::Color SimulateColourVision(ColourVision vision, const core::Color& srgb) {
    const Matrix* m = MatrixFor(vision);
    if (!m) return srgb;
    const float in[3] = {ToLinear(srgb.r), ToLinear(srgb.g), ToLinear(srgb.b)};
    float out[3];
    for (int row = 0; row < 3; ++row)
        out[row] = (*m)[row][0] * in[0] + (*m)[row][1] * in[1] + (*m)[row][2] * in[2];
    return {ToSrgb(out[0]), ToSrgb(out[1]), ToSrgb(out[2]), srgb.a};
}

void ApplyColourVision(ColourVision vision, Image& image) {
    if (!MatrixFor(vision)) return;
    // Stops before an incomplete last pixel, so a stray tail of one to three bytes is left alone.
    // The fourth byte, alpha, is not written.
    for (size_t p = 0; p + 3 < image.rgba.size(); p += 4) {
        uint8_t* px = &image.rgba[p];
        const core::Color seen = SimulateColourVision(vision, {px[0] / 255.0f, px[1] / 255.0f, px[2] / 255.0f, 1});
        px[0] = uint8_t(std::lround(seen.r * 255));
        px[1] = uint8_t(std::lround(seen.g * 255));
        px[2] = uint8_t(std::lround(seen.b * 255));
    }
}

} // namespace lurch::engine::render
