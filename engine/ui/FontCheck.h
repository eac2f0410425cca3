#pragma once
// stb_truetype believes every offset and count in a font file, so a damaged or hostile file
// makes it read outside the file, recurse without end or stop on an assertion. FontCheck
// walks everything stb reads (the table directory, head, hhea, hmtx, maxp, loca, each glyph
// outline, the character map it picks, kern and the GPOS pair kerning) and accepts a file
// only when every read stays inside its table. Fonts with CFF outlines are not accepted.
#include <cstddef>
#include <string>

namespace lurch::engine::ui {

struct FontFacts {
    int numGlyphs = 0; // glyph indices at or above this are not in the font
};

class FontCheck {
public:
    // Empty when stb may be handed `data`; otherwise what is wrong with it, for the log.
    static std::string Check(const unsigned char* data, size_t size, FontFacts& facts);

    // Glyph bitmaps larger than this on a side, or than this many ems, are refused: a glyph's
    // box is the file's word.
    static constexpr int MAX_BITMAP_SIDE = 4096;
    static constexpr float MAX_GLYPH_EMS = 8;
    // Points one glyph may expand to, composites included.
    static constexpr long MAX_GLYPH_POINTS = 1 << 16;
    // Composite glyphs nested deeper than this are refused; real fonts nest two or three.
    static constexpr int MAX_COMPOSITE_DEPTH = 8;
};

} // namespace lurch::engine::ui
