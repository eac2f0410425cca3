/*
 * Lays out, measures and draws a text element through caches that are refreshed when their inputs
 * change. Populate resolves the font, decodes the text, places the glyphs in the rectangle, picks
 * a raster size and draws up to three passes: shadow, outline and fill. Glyphs fetches the atlas
 * entries for a pass and DrawPass turns them into quads. PreferredSize shares the font and the
 * decoded text but keeps its own measurements, so measuring does not disturb the placement.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/core/ContentRoot.h"
#include "engine/core/Log.h"
#include "engine/ui/Font.h"
#include "engine/ui/GlyphAtlas.h"

namespace lurch::engine::ui {

using core::Color;
using core::Vec2;

namespace {
constexpr int MAX_PIXEL_SIZE = 256; // bigger text scales up glyphs rasterised at this size

// Guards both the placement and the measurement caches: a setting left out here could change
// without either being redone.
bool SameSettings(const TextLayoutSettings& a, const TextLayoutSettings& b) {
    return a.fontSize == b.fontSize && a.lineSpacing == b.lineSpacing && a.alignment == b.alignment &&
           a.wrap == b.wrap;
}
} // namespace

std::shared_ptr<const Font> Text::ResolveFont() const {
    // Resolved once per font setting, so a bad one is reported once, not every frame.
    if (fontChecked && fontFor == font) return resolved;
    // Noted before the attempt, so a failure is remembered too, as a null result.
    fontChecked = true;
    fontFor = font;
    if (font.empty()) return resolved = Font::Default();
    std::filesystem::path file;
    std::string error;
    if (!core::ContentRoot::Resolve(font, file, error)) {
        core::Log::Error("Text on '" + GetSceneObject().Path() + "': font '" + font + "' refused: " + error);
        return resolved = nullptr;
    }
    return resolved = Font::Load(file.string());
}

TextLayoutSettings Text::Settings() const {
    return {std::max(fontSize, 0.0f), lineSpacing, alignment, horizontalOverflow == HorizontalWrapMode::Wrap};
}

const std::u32string& Text::Codepoints() const {
    if (decodedFrom != text) {
        decodedFrom = text;
        decoded = TextLayout::Decode(text);
    }
    return decoded;
}

float Text::PreferredSize(int axis, float width) const {
    auto f = ResolveFont();
    // Written as a negation so that a NaN size is turned away too.
    if (!f || !(fontSize > 0)) return 0;
    TextLayoutSettings settings = Settings();
    const std::u32string& codepoints = Codepoints();
    if (measuredFont != f.get() || measuredText != codepoints || !SameSettings(measuredSettings, settings)) {
        measuredFont = f.get();
        measuredText = codepoints;
        measuredSettings = settings;
        // -1 marks a value not yet measured; width and height are each worked out when first asked
        // for.
        measuredWidth = measuredHeight = measuredHeightAt = -1;
    }
    if (axis == 0) {
        if (measuredWidth < 0) measuredWidth = TextLayout::PreferredWidth(*f, codepoints, settings);
        return measuredWidth;
    }
    // Height depends on the wrap width, so it is kept for the last width asked for.
    if (measuredHeight < 0 || measuredHeightAt != width) {
        measuredHeight = TextLayout::PreferredHeight(*f, codepoints, settings, width);
        measuredHeightAt = width;
    }
    return measuredHeight;
}

const Text::GlyphCache& Text::Glyphs(const Font& f, int pixelSize, float outlinePixels, int look) const {
    GlyphAtlas& atlas = GlyphAtlas::Shared();
    // One slot per look, so the plain and outlined passes of a frame do not push out each other's
    // entries.
    GlyphCache& cache = looks[look];
    if (cache.generation == atlas.Generation() && cache.placement == placement && cache.pixelSize == pixelSize &&
        cache.outlinePixels == outlinePixels)
        return cache;
    uint64_t before = atlas.Generation();
    cache.glyphs.resize(placed.size());
    cache.found.assign(placed.size(), false);
    for (size_t i = 0; i < placed.size(); ++i) cache.found[i] = atlas.Find(f, placed[i].glyph, pixelSize, outlinePixels, cache.glyphs[i]);
    // Glyphs added meanwhile may have moved the earlier ones: then this is good for one draw only.
    cache.generation = atlas.Generation() == before ? before : 0;
    cache.placement = placement;
    cache.pixelSize = pixelSize;
    cache.outlinePixels = outlinePixels;
    return cache;
}

void Text::DrawPass(GraphicContext& c, const GlyphCache& cache, int pixelSize, Vec2 offset, Color color) const {
    UiTexture texture{GlyphAtlas::Shared().Image(), 0};
    // Size 300 at canvas scale 1 is rasterised at 256, so k is about 0.85; a transform scale of 1
    // is then too far from k to snap, and scaled quads are drawn.
    float k = float(pixelSize) / fontSize; // bitmap pixels per canvas unit
    const Affine2& m = c.out.Transform();
    // Upright text at the size it was rasterised for goes straight onto the pixel grid.
    bool snap = !m.HasRotationOrShear() && std::abs(m.a - k) < 0.01f * k && std::abs(m.d - k) < 0.01f * k;
    float screenHeight = float(c.out.List().screenHeight);
    for (size_t i = 0; i < placed.size(); ++i) {
        const AtlasGlyph& g = cache.glyphs[i];
        if (!cache.found[i] || g.empty) continue;
        Vec2 pen = placed[i].pen + offset;
        if (snap) {
            Vec2 s = m.Apply(pen);
            // Screen y runs down while canvas y runs up, hence the flip. Both corners are added to
            // one rounded origin, which keeps the bitmap's size.
            Vec2 origin(std::round(s.x), std::round(screenHeight - s.y));
            c.out.ScreenQuad(origin + Vec2(g.left, g.top), origin + Vec2(g.right, g.bottom), g.uvTopLeft,
                             g.uvBottomRight, color, texture);
        } else {
            // Glyph offsets are bitmap pixels with y down, so they are divided by k and the
            // rectangle's lower edge lies at g.bottom. The v coordinates are swapped to match.
            Rect quad{pen.x + g.left / k, pen.y - g.bottom / k, (g.right - g.left) / k, (g.bottom - g.top) / k};
            c.out.RectQuad(quad, {g.uvTopLeft.x, g.uvBottomRight.y}, {g.uvBottomRight.x, g.uvTopLeft.y}, color,
                           texture);
        }
    }
}

void Text::Populate(GraphicContext& c) {
    auto f = ResolveFont();
    if (!f || !(fontSize > 0) || text.empty()) return;
    TextLayoutSettings settings = Settings();
    const std::u32string& codepoints = Codepoints();
    // Colour, outline and shadow are not compared, since they do not move a glyph.
    if (!placedValid || placedFont != f.get() || placedText != codepoints || !SameSettings(placedSettings, settings) ||
        !(placedRect == c.rect)) {
        TextLayout::Place(*f, codepoints, settings, c.rect, placed);
        placedFont = f.get();
        placedText = codepoints;
        placedSettings = settings;
        placedRect = c.rect;
        placedValid = true;
        ++placement;
    }
    // Size 36 at canvas scale 1.5 is rasterised at 54 pixels; k is 1.5, and an outline of 3 units
    // becomes 4.5 pixels.
    int pixelSize = std::clamp(int(std::lround(fontSize * c.canvasScale)), 1, MAX_PIXEL_SIZE);
    float k = float(pixelSize) / fontSize;
    float outlinePixels = outline ? std::max(outlineWidth, 0.0f) * k : 0.0f;
    // Shadow and outline are multiplied by the element's alpha, so they fade together with the
    // text.
    auto faded = [&](Color effect) { return Color{effect.r, effect.g, effect.b, effect.a * c.color.a}; };
    // With an outline on, the shadow takes the wider outlined shape.
    const GlyphCache& outlined = outlinePixels > 0 ? Glyphs(*f, pixelSize, outlinePixels, 1) : Glyphs(*f, pixelSize, 0, 0);
    if (shadow) DrawPass(c, outlined, pixelSize, shadowOffset, faded(shadowColor));
    if (outlinePixels > 0) DrawPass(c, outlined, pixelSize, {0, 0}, faded(outlineColor));
    // The plain glyphs are fetched after the outlined passes are drawn: adding them may move atlas
    // entries, which would leave the outlined coordinates stale.
    DrawPass(c, Glyphs(*f, pixelSize, 0, 0), pixelSize, {0, 0}, c.color);
}

void Text::Describe(core::TypeBuilder<Text>& t) {
    t.Base<Graphic>()
        .Field("text", &Text::text)
        .Field("font", &Text::font)
        .Field("fontSize", &Text::fontSize)
        .Field("alignment", &Text::alignment)
        .Field("lineSpacing", &Text::lineSpacing)
        .Field("horizontalOverflow", &Text::horizontalOverflow)
        .Field("outline", &Text::outline)
        .Field("outlineColor", &Text::outlineColor)
        .Field("outlineWidth", &Text::outlineWidth)
        .Field("shadow", &Text::shadow)
        .Field("shadowColor", &Text::shadowColor)
        .Field("shadowOffset", &Text::shadowOffset);
}

} // namespace lurch::engine::ui
