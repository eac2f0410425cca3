/*
 * Decides whether a font file's tables can be read without leaving them. Check finds where the
 * font starts, builds a map of its tables by tag, then tests them in order of need: head gives the
 * offset format and maxp the glyph count, and these size the metrics and the outline walk. A
 * failed test in a helper throws FontFault, which Check turns into the phrase it returns. The
 * glyph count reaches the caller only when the tests have passed.
 */
#include "engine/ui/FontCheck.h"

#include <algorithm>
#include <cstdint>
#include <map>

#include "engine/ui/FontBytes.h"

namespace lurch::engine::ui {
namespace {

// Packs four characters with the first in the top byte, so the result equals what U32 reads from
// the file: "true" gives 0x74727565.
constexpr uint32_t Tag(const char (&t)[5]) {
    return uint32_t(uint8_t(t[0])) << 24 | uint32_t(uint8_t(t[1])) << 16 | uint32_t(uint8_t(t[2])) << 8 | uint8_t(t[3]);
}

// Where stb_truetype finds the font: the file's start, or the first font of a collection.
uint64_t FontStart(const FontTable& file) {
    switch (file.U32(0, "header")) {
    case 0x00010000:
    case 0x31000000: // '1', 0, 0, 0: an old TrueType mark
    case Tag("true"): return 0;
    case Tag("OTTO"): throw FontFault("has CFF outlines, which are not read; use a TrueType (glyf) font");
    case Tag("typ1"): throw FontFault("has Type 1 outlines, which are not read; use a TrueType (glyf) font");
    case Tag("ttcf"): {
        uint32_t version = file.U32(4, "collection header");
        if (version != 0x00010000 && version != 0x00020000) throw FontFault("is a font collection of an unknown version");
        if (int32_t(file.U32(8, "collection header")) < 1) throw FontFault("is an empty font collection");
        // Not yet tested against the file size; ReadDirectory does that before using it.
        return file.U32(12, "collection header");
    }
    default: throw FontFault("is not a TrueType font");
    }
}

// The first table of each tag counts, as in stb_truetype's search.
std::map<std::string, FontTable> ReadDirectory(const unsigned char* data, size_t size, uint64_t start) {
    if (start > size || size - start < 12) throw FontFault("has its table directory past the end of the file");
    FontTable file(data, 0, size, "");
    uint16_t count = file.U16(start + 4, "table count");
    // The test above leaves at least 12 bytes after `start`, so this subtraction cannot wrap.
    // Three tables need 48 bytes after the 12-byte header.
    if (16ull * count > size - start - 12)
        throw FontFault("has its table directory (" + std::to_string(count) + " tables) running past the end of the file");
    std::map<std::string, FontTable> tables;
    for (uint16_t i = 0; i < count; ++i) {
        uint64_t record = start + 12 + 16ull * i;
        std::string tag(reinterpret_cast<const char*>(data + record), 4);
        uint64_t offset = file.U32(record + 8, "table record"), length = file.U32(record + 12, "table record");
        if (offset > size || length > size - offset)
            throw FontFault("has table '" + tag + "' (offset " + std::to_string(offset) + ", length " + std::to_string(length) +
                            ") running past the end of the file (" + std::to_string(size) + " bytes)");
        // A later table with the same tag is dropped here, but its range has already been tested
        // and can still reject the file.
        tables.try_emplace(tag, data, size_t(offset), size_t(length), tag);
    }
    return tables;
}

// The last Unicode encoding record wins, as in stb_truetype; only that subtable is read.
void CheckCharacterMap(const FontTable& cmap) {
    uint16_t count = cmap.U16(2, "encoding count");
    cmap.Need(4, 8ull * count, "encoding records");
    bool found = false;
    uint32_t chosen = 0;
    for (uint16_t i = 0; i < count; ++i) {
        uint16_t platform = cmap.U16(4 + 8ull * i, "encoding records");
        uint16_t encoding = cmap.U16(6 + 8ull * i, "encoding records");
        if (platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10))) {
            chosen = cmap.U32(8 + 8ull * i, "encoding records");
            found = true;
        }
    }
    if (!found) throw FontFault("has no Unicode character map");
    FontTable map = cmap.From(chosen, "character map");
    uint16_t format = map.U16(0, "character map format");
    switch (format) {
    // A stated length below 6 still needs the 6 header bytes.
    case 0: map.Need(0, std::max<uint16_t>(6, map.U16(2, "character map length")), "character map"); return;
    case 6: map.Need(10, 2ull * map.U16(8, "character count"), "character map"); return;
    case 12:
    case 13: map.Need(16, 12ull * map.U32(12, "group count"), "character groups"); return;
    case 4: break;
    default:
        throw FontFault("uses character map format " + std::to_string(format) + ", which is not read");
    }
    const uint64_t segments = map.U16(6, "segment count") >> 1;
    if (segments == 0) throw FontFault("has a character map without segments");
    // A 14-byte header, four 2-byte arrays with one entry per segment, and 2 bytes of padding
    // after the first array: 10 segments need 96 bytes.
    map.Need(0, 16 + 8 * segments, "character map segments");
    // stb_truetype's binary search steps by the file's own search fields; they must keep it
    // inside the segments.
    uint64_t range = map.U16(8, "search range") >> 1, last = map.U16(12, "range shift") >> 1;
    // `last` becomes the furthest segment the search can reach. With 5 segments and halved fields
    // range 4 and shift 1, two steps add 2 and 1, giving 4, which still fits. The cap of 17 loses
    // nothing, since `range` starts below 32768 and has reached 0 by then.
    for (uint32_t step = 0, steps = map.U16(10, "entry selector"); step < std::min<uint32_t>(steps, 17); ++step) {
        range >>= 1;
        last += range;
    }
    if (last >= segments)
        throw FontFault("has character map search fields that do not fit its " + std::to_string(segments) + " segments");
    for (uint64_t i = 0; i < segments; ++i) {
        uint16_t end = map.U16(14 + 2 * i, "segment ends"), start = map.U16(16 + 2 * segments + 2 * i, "segment starts");
        uint64_t at = 16 + 6 * segments + 2 * i;
        uint16_t rangeOffset = map.U16(at, "segment range offsets");
        // The range offset counts from its own position, and the segment's last code reads
        // furthest, so testing that one read covers the others. With `at` 100, offset 20 and codes
        // 65 to 67, the 2 bytes at 124 must exist.
        if (rangeOffset != 0 && start <= end) map.Need(at + rangeOffset + 2ull * (end - start), 2, "glyph index array");
    }
}

// Only the first subtable is tested: coverage at 8, pair count at 10, and 6-byte pairs from 18.
void CheckKerning(const FontTable& kern) {
    if (kern.U16(2, "table count") < 1) return;
    if (kern.U16(8, "coverage") != 1) return; // not horizontal: stb_truetype reads no further
    kern.Need(18, 6ull * kern.U16(10, "pair count"), "kerning pairs");
}

} // namespace

std::string FontCheck::Check(const unsigned char* data, size_t size, FontFacts& facts) {
    try {
        auto tables = ReadDirectory(data, size, FontStart(FontTable(data, 0, size, "header")));
        auto table = [&](const std::string& tag) {
            auto it = tables.find(tag);
            // A missing tag gives an empty FontTable, whose Present() is false.
            return it == tables.end() ? FontTable() : it->second;
        };
        // Must come before the loop below, which would report such a font as merely lacking a
        // table. FontStart recognises CFF only by the file's opening mark.
        if (!table("glyf").Present() && table("CFF ").Present())
            throw FontFault("has CFF outlines, which are not read; use a TrueType (glyf) font");
        for (const char* tag : {"cmap", "head", "hhea", "hmtx", "maxp", "loca", "glyf"})
            if (!table(tag).Present()) throw FontFault("has no '" + std::string(tag) + "' table");

        FontTable head = table("head");
        head.Need(0, 54, "header");
        uint16_t unitsPerEm = head.U16(18, "units per em");
        if (unitsPerEm < 16 || unitsPerEm > 16384)
            throw FontFault("has units per em out of range (" + std::to_string(unitsPerEm) + ")");
        int16_t locaFormat = head.S16(50, "offset format");
        if (locaFormat != 0 && locaFormat != 1)
            throw FontFault("has an unknown glyph offset format (" + std::to_string(locaFormat) + ")");

        const int numGlyphs = table("maxp").U16(4, "glyph count");
        if (numGlyphs == 0) throw FontFault("has no glyphs");
        FontTable hhea = table("hhea");
        hhea.Need(0, 36, "header");
        const int longMetrics = hhea.U16(34, "metrics count");
        if (longMetrics == 0) throw FontFault("has no horizontal metrics");
        // Glyphs past the long metrics store only a 2-byte bearing: 100 glyphs with 3 long metrics
        // need 12 + 194 = 206 bytes.
        uint64_t metricBytes = numGlyphs > longMetrics ? 4ull * longMetrics + 2ull * (numGlyphs - longMetrics)
                                                       : 4ull * numGlyphs;
        table("hmtx").Need(0, metricBytes, "metrics");

        CheckCharacterMap(table("cmap"));
        if (table("kern").Present()) CheckKerning(table("kern"));
        if (table("GPOS").Present()) CheckPairPositioning(table("GPOS"));
        CheckGlyphOutlines(table("glyf"), table("loca"), locaFormat, numGlyphs);
        facts.numGlyphs = numGlyphs;
        return {};
    } catch (const FontFault& fault) {
        // Other exceptions, such as a failed allocation, pass through to the caller.
        return fault.what();
    }
}

} // namespace lurch::engine::ui
