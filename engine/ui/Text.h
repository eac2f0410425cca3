#pragma once
// A text element: TrueType glyphs from the shared atlas, aligned in the element's rectangle,
// with "\n" line breaks, wrapping, and an outline and/or drop shadow so white text reads over
// any background. Text does not catch pointer events unless raycastTarget is set, so labels
// never swallow a tap meant for what lies under them.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/TextLayout.h"

namespace lurch::engine::ui {

class Font;

enum class HorizontalWrapMode { Wrap, Overflow };

template <> struct EnumNames<HorizontalWrapMode> {
    static constexpr const char* TYPE = "wrap mode";
    static constexpr const char* NAMES[] = {"Wrap", "Overflow"};
};

} // namespace lurch::engine::ui

namespace lurch::engine::core {
template <> struct Codec<ui::HorizontalWrapMode> : ui::NamedEnumCodec<ui::HorizontalWrapMode> {};
} // namespace lurch::engine::core

namespace lurch::engine::ui {

class Text final : public Graphic {
    LURCH_TYPE(Text)
public:
    Text() { raycastTarget = false; }

    std::string text;     // UTF-8
    std::string font;     // a .ttf under the content root; empty: Font::DefaultPath()
    float fontSize = 36;  // em size, canvas units
    TextAnchor alignment = TextAnchor::MiddleCenter;
    float lineSpacing = 1;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    bool outline = false;
    core::Color outlineColor{0.13f, 0.08f, 0.07f, 1};
    float outlineWidth = 3; // canvas units
    bool shadow = false;
    core::Color shadowColor{0, 0, 0, 0.45f};
    core::Vec2 shadowOffset{2, -4}; // canvas units, y up

    void Populate(GraphicContext& context) override;
    float PreferredSize(int axis, float width) const override;
    // Null when the font file is missing or refused (logged once).
    std::shared_ptr<const Font> ResolveFont() const;

private:
    TextLayoutSettings Settings() const;
    const std::u32string& Codepoints() const;
    // Atlas entries of the placed glyphs for one look (plain or outlined), kept while the
    // placement, raster size and atlas generation stay.
    struct GlyphCache {
        std::vector<AtlasGlyph> glyphs;
        std::vector<bool> found;
        uint64_t generation = 0, placement = 0;
        int pixelSize = 0;
        float outlinePixels = -1;
    };
    const GlyphCache& Glyphs(const Font& f, int pixelSize, float outlinePixels, int look) const;
    void DrawPass(GraphicContext& c, const GlyphCache& glyphs, int pixelSize, core::Vec2 offset,
                  core::Color color) const;

    mutable bool fontChecked = false;
    mutable std::string fontFor;
    mutable std::shared_ptr<const Font> resolved;
    mutable std::string decodedFrom;
    mutable std::u32string decoded;
    // Glyph placement, kept while nothing it depends on changes.
    mutable std::vector<PlacedGlyph> placed;
    mutable const Font* placedFont = nullptr;
    mutable std::u32string placedText;
    mutable TextLayoutSettings placedSettings;
    mutable Rect placedRect;
    mutable bool placedValid = false;
    mutable uint64_t placement = 0; // bumped whenever `placed` changes
    mutable GlyphCache looks[2];
    // Measured sizes, kept while the text and settings stay (height also per width).
    mutable const Font* measuredFont = nullptr;
    mutable std::u32string measuredText;
    mutable TextLayoutSettings measuredSettings;
    mutable float measuredWidth = -1;
    mutable float measuredHeight = -1, measuredHeightAt = -1;
};

} // namespace lurch::engine::ui
