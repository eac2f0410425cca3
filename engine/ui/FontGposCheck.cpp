// The pair kerning of GPOS, as far as stb_truetype reads it: the lookup list, each pair
// adjustment lookup's subtables, their coverage and class tables, pair sets and class records.
#include <algorithm>
#include <cstdint>

#include "engine/ui/FontBytes.h"

namespace lurch::engine::ui {
namespace {

constexpr uint16_t PAIR_ADJUSTMENT = 2;

// The largest index the coverage table can give stb_truetype; -1 when it gives none.
long CoverageReach(const FontTable& coverage) {
    switch (coverage.U16(0, "coverage format")) {
    case 1: {
        uint16_t glyphs = coverage.U16(2, "coverage count");
        coverage.Need(4, 2ull * glyphs, "coverage glyphs");
        return long(glyphs) - 1;
    }
    case 2: {
        uint16_t ranges = coverage.U16(2, "coverage count");
        coverage.Need(4, 6ull * ranges, "coverage ranges");
        long reach = -1;
        for (uint64_t r = 0; r < ranges; ++r) {
            uint16_t first = coverage.U16(4 + 6 * r, "coverage ranges"), last = coverage.U16(6 + 6 * r, "coverage ranges");
            if (first <= last) reach = std::max(reach, long(coverage.U16(8 + 6 * r, "coverage ranges")) + (last - first));
        }
        return reach;
    }
    default: return -1; // not read
    }
}

void CheckClasses(const FontTable& classes) {
    switch (classes.U16(0, "class format")) {
    case 1: classes.Need(6, 2ull * classes.U16(4, "class count"), "classes"); break;
    case 2: classes.Need(4, 6ull * classes.U16(2, "class count"), "class ranges"); break;
    default: break; // not read
    }
}

void CheckPairSubtable(const FontTable& table) {
    uint16_t format = table.U16(0, "pair format");
    long reach = CoverageReach(table.From(table.U16(2, "coverage offset"), "coverage"));
    if (reach < 0 || (format != 1 && format != 2)) return;
    if (table.U16(4, "value format") != 4 || table.U16(6, "value format") != 0) return; // not read
    if (format == 1) {
        // The pair set's offset and count are read before the index is checked against the count.
        uint16_t sets = table.U16(8, "pair set count");
        for (long index = 0; index <= reach; ++index) {
            FontTable set = table.From(table.U16(10 + 2ull * uint64_t(index), "pair set offsets"), "pair set");
            uint16_t pairs = set.U16(0, "pair count");
            if (index < sets) set.Need(2, 4ull * pairs, "pair values");
        }
    } else {
        CheckClasses(table.From(table.U16(8, "class offset"), "classes"));
        CheckClasses(table.From(table.U16(10, "class offset"), "classes"));
        table.Need(16, 2ull * table.U16(12, "class count") * table.U16(14, "class count"), "class records");
    }
}

} // namespace

void CheckPairPositioning(const FontTable& gpos) {
    if (gpos.U16(0, "version") != 1 || gpos.U16(2, "version") != 0) return; // not read
    FontTable lookups = gpos.From(gpos.U16(8, "lookup list offset"), "lookup list");
    uint16_t count = lookups.U16(0, "lookup count");
    for (uint64_t i = 0; i < count; ++i) {
        FontTable lookup = lookups.From(lookups.U16(2 + 2 * i, "lookup offsets"), "lookup");
        uint16_t type = lookup.U16(0, "lookup type");
        uint16_t subtables = lookup.U16(4, "subtable count");
        if (type != PAIR_ADJUSTMENT) continue;
        for (uint64_t s = 0; s < subtables; ++s)
            CheckPairSubtable(lookup.From(lookup.U16(6 + 2 * s, "subtable offsets"), "pair subtable"));
    }
}

} // namespace lurch::engine::ui
