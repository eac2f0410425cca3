#pragma once
// Puts text into lines and glyphs onto baselines: "\n" breaks a line; with wrapping, lines also
// break at spaces to fit the width (a single word wider than that runs over, uncut).
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Rect.h"
#include "engine/ui/TextAnchor.h"

namespace lurch::engine::ui {

class Font;

struct PlacedGlyph {
    int glyph = 0;
    core::Vec2 pen{0.0f}; // on the baseline, canvas units, y up
};

struct TextLayoutSettings {
    float fontSize = 36;
    float lineSpacing = 1;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wrap = true;
};

class TextLayout {
public:
    // Glyphs placed in `rect` by the alignment. Lines that do not fit run over the edges.
    static void Place(const Font& font, std::u32string_view text, const TextLayoutSettings& settings, const Rect& rect,
                      std::vector<PlacedGlyph>& out);
    // The widest line, unwrapped.
    static float PreferredWidth(const Font& font, std::u32string_view text, const TextLayoutSettings& settings);
    // The height of all lines, wrapped at `width` when wrapping is on.
    static float PreferredHeight(const Font& font, std::u32string_view text, const TextLayoutSettings& settings,
                                 float width);
    // UTF-8 to code points; malformed bytes become U+FFFD.
    static std::u32string Decode(std::string_view utf8);

private:
    struct Line {
        size_t begin, end;
        float width;
    };
    static void BreakLines(const Font& font, std::u32string_view text, const TextLayoutSettings& settings,
                           float maxWidth, std::vector<Line>& lines);
    static float Measure(const Font& font, std::u32string_view text, size_t begin, size_t end, float size);
};

} // namespace lurch::engine::ui
