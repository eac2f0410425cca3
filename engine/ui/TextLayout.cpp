/*
 * Decodes UTF-8, splits the code points into lines and gives each visible glyph a pen position.
 * Place and PreferredHeight both wrap through BreakLines, and PreferredWidth uses it with wrapping
 * off, so a height asked for beforehand agrees with what is placed at the same width. Lines are
 * half-open index ranges into the text, and their widths leave out trailing spaces.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>

#include "engine/ui/Font.h"

namespace lurch::engine::ui {

namespace {
constexpr char32_t REPLACEMENT = 0xFFFD;

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t'; }

float LineHeight(const Font& font, const TextLayoutSettings& s) {
    // Descent is taken as negative, so subtracting it adds the depth below the baseline.
    return (font.Ascent(s.fontSize) - font.Descent(s.fontSize) + font.LineGap(s.fontSize)) * s.lineSpacing;
}
} // namespace

std::u32string TextLayout::Decode(std::string_view utf8) {
    std::u32string out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        auto byte = uint8_t(utf8[i]);
        // The lead byte tells how many continuation bytes follow; -1 marks a byte that cannot
        // start a sequence.
        int extra = byte < 0x80 ? 0 : (byte >> 5) == 0x6 ? 1 : (byte >> 4) == 0xE ? 2 : (byte >> 3) == 0x1E ? 3 : -1;
        if (byte == '\r') { // "\r\n" files: the "\n" alone breaks the line
            ++i;
            continue;
        }
        bool truncated = extra > 0 && i + size_t(extra) >= utf8.size();
        if (extra < 0 || truncated) {
            out.push_back(REPLACEMENT);
            ++i;
            continue;
        }
        // For the euro sign, E2 82 AC, the lead leaves 2; adding six bits at a time gives 0x82,
        // then 0x20AC.
        char32_t cp = extra == 0 ? byte : extra == 1 ? (byte & 0x1F) : extra == 2 ? (byte & 0x0F) : (byte & 0x07);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            auto next = uint8_t(utf8[i + size_t(k)]);
            if ((next & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (next & 0x3F);
        }
        static const char32_t MIN_FOR_LENGTH[4] = {0, 0x80, 0x800, 0x10000};
        // Rejects overlong forms, surrogates and values beyond Unicode. One byte is skipped, not
        // the whole sequence, so a valid character right after a broken one survives; C0 80 gives
        // two replacements.
        if (!ok || cp < MIN_FOR_LENGTH[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(REPLACEMENT);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += size_t(extra) + 1;
    }
    return out;
}

float TextLayout::Measure(const Font& font, std::u32string_view text, size_t begin, size_t end, float size) {
    while (end > begin && IsSpace(text[end - 1])) --end; // trailing spaces take no room
    float width = 0;
    int previous = -1;
    for (size_t i = begin; i < end; ++i) {
        // A tab counts as one space here, in BreakLines and in Place; the three must agree or line
        // widths would not match the placed glyphs.
        int g = font.GlyphIndex(IsSpace(text[i]) ? U' ' : text[i]);
        width += font.Advance(g, size) + (previous >= 0 ? font.Kerning(previous, g, size) : 0.0f);
        previous = g;
    }
    return width;
}

void TextLayout::BreakLines(const Font& font, std::u32string_view text, const TextLayoutSettings& s, float maxWidth,
                            std::vector<Line>& lines) {
    lines.clear();
    bool wrap = s.wrap && maxWidth > 0;
    size_t paragraph = 0;
    // The <= lets a final newline open an empty line: "a\n" gives two lines, and empty text gives
    // one.
    while (paragraph <= text.size()) {
        size_t stop = text.find(U'\n', paragraph);
        if (stop == std::u32string_view::npos) stop = text.size();
        size_t lineStart = paragraph;
        size_t breakAt = std::u32string_view::npos; // index of the last space on this line
        float x = 0;
        int previous = -1;
        for (size_t i = paragraph; i < stop; ++i) {
            int g = font.GlyphIndex(IsSpace(text[i]) ? U' ' : text[i]);
            float advance = font.Advance(g, s.fontSize) + (previous >= 0 ? font.Kerning(previous, g, s.fontSize) : 0.0f);
            // Break at the last space; a word too long for a line of its own runs over the
            // edge rather than being cut in two.
            bool canBreak = breakAt != std::u32string_view::npos && breakAt > lineStart;
            // A space does not trigger a break, since it takes no room at the end of a line.
            if (wrap && canBreak && !IsSpace(text[i]) && x + advance > maxWidth) {
                size_t end = breakAt;
                lines.push_back({lineStart, end, Measure(font, text, lineStart, end, s.fontSize)});
                lineStart = end;
                while (lineStart < stop && IsSpace(text[lineStart])) ++lineStart;
                breakAt = std::u32string_view::npos;
                // The word begun after the break moves to the new line, so its width so far is
                // measured afresh. With 10 units per character, no kerning and a width of 45, "aa
                // bb" breaks at the last b: the first line is 20 wide and x restarts at 10.
                x = Measure(font, text, lineStart, i, s.fontSize);
                // No space lies between the new line start and i, so no tab mapping is needed.
                previous = i > lineStart ? font.GlyphIndex(text[i - 1]) : -1;
                advance = font.Advance(g, s.fontSize) + (previous >= 0 ? font.Kerning(previous, g, s.fontSize) : 0.0f);
            }
            if (IsSpace(text[i])) breakAt = i;
            x += advance;
            previous = g;
        }
        lines.push_back({lineStart, stop, Measure(font, text, lineStart, stop, s.fontSize)});
        paragraph = stop + 1;
    }
}

void TextLayout::Place(const Font& font, std::u32string_view text, const TextLayoutSettings& s, const Rect& rect,
                       std::vector<PlacedGlyph>& out) {
    out.clear();
    if (text.empty()) return;
    std::vector<Line> lines;
    BreakLines(font, text, s, rect.width, lines);
    float ascent = font.Ascent(s.fontSize), descent = font.Descent(s.fontSize);
    float lineHeight = LineHeight(font, s);
    // The last line adds its ascent and descent but no gap; PreferredHeight uses the same sum.
    float block = float(lines.size() - 1) * lineHeight + (ascent - descent);
    // In a rectangle 100 high, a block of 40 aligned to the middle starts 30 below the top. A
    // taller block makes the offset negative and sticks out above.
    float top = rect.YMax() - (rect.height - block) * VerticalFractionFromTop(s.alignment);
    float hx = HorizontalFraction(s.alignment);
    for (size_t n = 0; n < lines.size(); ++n) {
        const Line& line = lines[n];
        float baseline = top - ascent - float(n) * lineHeight;
        float x = rect.x + (rect.width - line.width) * hx;
        int previous = -1;
        for (size_t i = line.begin; i < line.end; ++i) {
            bool space = IsSpace(text[i]);
            int g = font.GlyphIndex(space ? U' ' : text[i]);
            if (previous >= 0) x += font.Kerning(previous, g, s.fontSize);
            // Spaces move the pen but give no glyph, so out can be shorter than the text.
            if (!space) out.push_back({g, {x, baseline}});
            x += font.Advance(g, s.fontSize);
            previous = g;
        }
    }
}

float TextLayout::PreferredWidth(const Font& font, std::u32string_view text, const TextLayoutSettings& s) {
    if (text.empty()) return 0;
    std::vector<Line> lines;
    TextLayoutSettings unwrapped = s;
    unwrapped.wrap = false;
    BreakLines(font, text, unwrapped, 0, lines);
    float widest = 0;
    for (const Line& line : lines) widest = std::max(widest, line.width);
    return widest;
}

float TextLayout::PreferredHeight(const Font& font, std::u32string_view text, const TextLayoutSettings& s,
                                  float width) {
    // BreakLines would count one line for empty text.
    if (text.empty()) return 0;
    std::vector<Line> lines;
    BreakLines(font, text, s, width, lines);
    return float(lines.size() - 1) * LineHeight(font, s) + (font.Ascent(s.fontSize) - font.Descent(s.fontSize));
}

} // namespace lurch::engine::ui
