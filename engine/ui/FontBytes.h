#pragma once
// Bounds-checked big-endian reads inside one table of a font file, for FontCheck. A read that
// would leave the table throws FontFault naming the table, so the checks read straight on.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>

namespace lurch::engine::ui {

struct FontFault : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class FontTable {
public:
    FontTable() = default;
    FontTable(const unsigned char* fileData, size_t tableOffset, size_t tableLength, std::string tableTag)
        : data(fileData), offset(tableOffset), length(tableLength), tag(std::move(tableTag)) {}

    bool Present() const { return data != nullptr; }
    size_t Length() const { return length; }
    size_t Offset() const { return offset; }
    const std::string& Tag() const { return tag; }

    // Throws unless `bytes` bytes at `at` (from the table's start) lie inside the table.
    void Need(uint64_t at, uint64_t bytes, const char* what) const {
        if (at > length || bytes > length - at)
            throw FontFault("has table '" + tag + "' too short for its " + what + " (needs " +
                            std::to_string(at + bytes) + " bytes, has " + std::to_string(length) + ")");
    }
    // The rest of the table from `at`, or `bytes` of it, as a table of its own (same tag).
    FontTable From(uint64_t at, const char* what) const {
        Need(at, 0, what);
        return FontTable(data, size_t(offset + at), size_t(length - at), tag);
    }
    FontTable Slice(uint64_t at, uint64_t bytes, const char* what) const {
        Need(at, bytes, what);
        return FontTable(data, size_t(offset + at), size_t(bytes), tag);
    }
    uint8_t U8(uint64_t at, const char* what) const {
        Need(at, 1, what);
        return data[offset + at];
    }
    uint16_t U16(uint64_t at, const char* what) const {
        Need(at, 2, what);
        return uint16_t(data[offset + at] << 8 | data[offset + at + 1]);
    }
    int16_t S16(uint64_t at, const char* what) const { return int16_t(U16(at, what)); }
    uint32_t U32(uint64_t at, const char* what) const {
        Need(at, 4, what);
        const unsigned char* p = data + offset + at;
        return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
    }

private:
    const unsigned char* data = nullptr;
    size_t offset = 0, length = 0;
    std::string tag;
};

// The glyph outlines (glyf through loca), as stb_truetype's shape reader walks them.
void CheckGlyphOutlines(const FontTable& glyf, const FontTable& loca, int locaFormat, int numGlyphs);
// The pair kerning of GPOS, as far as stb_truetype reads it.
void CheckPairPositioning(const FontTable& gpos);

} // namespace lurch::engine::ui
