// Font files as --font or a Text's font loads them, then asked what text layout and the glyph
// atlas ask: glyph indices, metrics, kerning and bitmaps.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/ui/Font.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using lurch::engine::ui::Font;
    std::string why;
    auto font = Font::FromBytes("fuzz.ttf", std::vector<unsigned char>(data, data + size), why);
    if (!font) return 0;
    const char32_t text[] = {U'A', U'V', U'a', U'g', U'0', U'!', U' ', U'\u00e9', U'\u20ac', U'\U0001F37A', 0xFFFF, 0x10FFFF};
    int previous = 0;
    for (char32_t c : text) {
        int glyph = font->GlyphIndex(c);
        (void)font->Advance(glyph, 40);
        (void)font->Kerning(previous, glyph, 40);
        (void)font->Rasterize(glyph, 24);
        previous = glyph;
    }
    for (int glyph = 0; glyph < 8; ++glyph) (void)font->Rasterize(glyph, 48);
    (void)font->Ascent(40);
    (void)font->Descent(40);
    (void)font->LineGap(40);
    return 0;
}
