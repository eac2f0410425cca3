// The glyph outlines, walked as stb_truetype's shape reader walks them, so that every byte it
// reads is inside the glyph and every composite glyph ends.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/ui/FontBytes.h"
#include "engine/ui/FontCheck.h"

namespace lurch::engine::ui {
namespace {

// X_SAME and Y_SAME have two meanings. With the short bit set they make the one-byte step
// positive; without it they say the coordinate is unchanged and takes no bytes.
constexpr uint8_t ON_CURVE = 1, X_SHORT = 2, Y_SHORT = 4, REPEAT = 8, X_SAME = 16, Y_SAME = 32;
constexpr uint16_t ARGS_ARE_WORDS = 1, ARGS_ARE_XY = 2, HAS_SCALE = 8, MORE_COMPONENTS = 32, HAS_XY_SCALE = 64,
                   HAS_TWO_BY_TWO = 128;

// What stb_truetype makes of one glyph: room for this many points, none of whose
// coordinates is farther than `extent` from 0.
struct Shape {
    long points = 0;
    double extent = 0;
};

// A component: which glyph, and the placement stb_truetype applies to its points.
struct Part {
    uint16_t glyph = 0;
    // A point goes to (xx*x + xy*y + dx, yx*x + yy*y + dy) before the column scaling in Expand.
    // The defaults leave it where it is.
    double xx = 1, xy = 0, yx = 0, yy = 1, dx = 0, dy = 0;
};

// Coordinates are summed as stb_truetype sums them and kept as 16-bit, as it keeps them.
double Coordinates(const FontTable& outline, const std::vector<uint8_t>& flags, uint64_t& at, uint8_t isShort,
                   uint8_t sameOrPositive) {
    int32_t value = 0;
    double extent = 0;
    for (uint8_t f : flags) {
        if (f & isShort) {
            int16_t step = outline.U8(at++, "point coordinates");
            value += (f & sameOrPositive) ? step : -step;
        } else if (!(f & sameOrPositive)) {
            value += outline.S16(at, "point coordinates");
            at += 2;
        }
        // The sum is measured after wrapping to 16 bits: 32760 plus a step of 10 counts as -32766,
        // so the extent is 32766.
        extent = std::max(extent, std::abs(double(int16_t(value))));
    }
    return extent;
}

// Expects at least one contour. The data runs in a fixed order: contour ends, instruction length,
// instructions, flags, all x steps, all y steps. `at` moves through it from the flags on, so x
// must be read before y.
Shape CheckSimple(const FontTable& outline, int contours) {
    outline.Need(10, 2ull * contours + 2, "contour ends");
    uint64_t at = 12 + 2ull * contours + outline.U16(10 + 2ull * contours, "instruction length");
    // The last contour end is the index of the last point, so 11 means 12 points.
    const long points = 1L + outline.U16(10 + 2ull * contours - 2, "contour ends");
    // Two extra points are counted per contour, and the limit is applied before the flags are
    // allocated.
    if (points + 2L * contours > FontCheck::MAX_GLYPH_POINTS)
        throw FontFault("has " + std::to_string(points) + " points, more than a glyph may have");
    std::vector<uint8_t> flags(static_cast<size_t>(points));
    uint8_t flag = 0, repeat = 0;
    for (long i = 0; i < points; ++i) {
        if (repeat == 0) {
            flag = outline.U8(at++, "point flags");
            // A repeat byte of 3 makes one flag serve four points. Repeats beyond the last point
            // are ignored.
            if (flag & REPEAT) repeat = outline.U8(at++, "point flags");
        } else {
            --repeat;
        }
        flags[size_t(i)] = flag;
    }
    double extent = Coordinates(outline, flags, at, X_SHORT, X_SAME);
    extent = std::max(extent, Coordinates(outline, flags, at, Y_SHORT, Y_SAME));
    // A contour that starts off the curve takes its start from the next point, which the
    // last point does not have.
    long nextStart = 0;
    int contour = 0;
    for (long i = 0; i < points; ++i) {
        if (i != nextStart) continue;
        if (!(flags[size_t(i)] & ON_CURVE)) {
            if (i + 1 >= points) throw FontFault("has a contour that starts off the curve at its last point");
            // An on-curve neighbour becomes the start itself, so the walk steps over it, and a
            // contour start at that index would not be noticed.
            if (flags[size_t(i + 1)] & ON_CURVE) ++i;
        }
        if (contour >= contours) throw FontFault("has more contour starts than contours");
        nextStart = 1L + outline.U16(10 + 2ull * contour++, "contour ends");
    }
    return {points + 2L * contours, extent};
}

// Each record moves `at` on by at least 6 bytes, so a list that never ends runs off the outline
// and throws. Component glyph numbers are kept as read; Expand deals with those beyond the font.
std::vector<Part> CheckComposite(const FontTable& outline) {
    std::vector<Part> parts;
    uint64_t at = 10;
    // Signed fixed point with 14 fraction bits: 0x4000 is 1 and 0x2000 is 0.5.
    auto f2dot14 = [&](uint64_t where) { return outline.S16(where, "component placement") / 16384.0; };
    for (;;) {
        uint16_t flags = outline.U16(at, "components");
        Part part;
        part.glyph = outline.U16(at + 2, "components");
        at += 4;
        if (!(flags & ARGS_ARE_XY)) throw FontFault("places a component by matching points, which is not read");
        if (flags & ARGS_ARE_WORDS) {
            part.dx = outline.S16(at, "component offset");
            part.dy = outline.S16(at + 2, "component offset");
            at += 4;
        } else {
            part.dx = int8_t(outline.U8(at, "component offset"));
            part.dy = int8_t(outline.U8(at + 1, "component offset"));
            at += 2;
        }
        // Only the first matching scale flag is read, even if several are set, and this decides
        // how far `at` moves.
        if (flags & HAS_SCALE) {
            part.xx = part.yy = f2dot14(at);
            at += 2;
        } else if (flags & HAS_XY_SCALE) {
            part.xx = f2dot14(at);
            part.yy = f2dot14(at + 2);
            at += 4;
        } else if (flags & HAS_TWO_BY_TWO) {
            part.xx = f2dot14(at);
            part.yx = f2dot14(at + 2);
            part.xy = f2dot14(at + 4);
            part.yy = f2dot14(at + 6);
            at += 8;
        }
        parts.push_back(part);
        if (!(flags & MORE_COMPONENTS)) return parts;
    }
}

// Holds the result for each glyph while composites are resolved. Glyphs start DONE with an empty
// shape, which suits those without an outline; simple ones are written straight into `shapes`.
// Every composite must be marked before the first Expand, because a component may refer to a later
// glyph.
class Composites {
public:
    explicit Composites(int glyphs) : shapes(size_t(glyphs)), parts(size_t(glyphs)), state(size_t(glyphs), DONE) {}

    std::vector<Shape> shapes;

    void Mark(int glyph, std::vector<Part> components) {
        parts[size_t(glyph)] = std::move(components);
        state[size_t(glyph)] = TODO;
    }

    // `glyph` with its components expanded and placed, as stb_truetype does it.
    Shape Expand(int glyph, int depth) {
        if (glyph >= int(shapes.size())) return {}; // stb_truetype finds no outline there
        size_t g = size_t(glyph);
        if (state[g] == DONE) return shapes[g];
        // OPEN means the recursion has come back to a glyph still being expanded, as when 5
        // contains 7 and 7 contains 5.
        if (state[g] == OPEN) throw FontFault("has glyph " + std::to_string(glyph) + " containing itself");
        if (depth > FontCheck::MAX_COMPOSITE_DEPTH)
            throw FontFault("has composite glyphs nested deeper than " + std::to_string(FontCheck::MAX_COMPOSITE_DEPTH));
        state[g] = OPEN;
        Shape total;
        for (const Part& part : parts[g]) {
            Shape shape = Expand(part.glyph, depth + 1);
            total.points += shape.points;
            // Tested after each part, so the sum cannot pass twice the limit and work stops early.
            if (total.points > FontCheck::MAX_GLYPH_POINTS)
                throw FontFault("has glyph " + std::to_string(glyph) + " expanding to more points than a glyph may have");
            // stb_truetype scales by the column lengths and stores the result as 16-bit.
            double x = std::hypot(part.xx, part.yx) * ((std::abs(part.xx) + std::abs(part.xy)) * shape.extent + std::abs(part.dx));
            // The column length multiplies the offset too. With extent 1000, yy 0.5, dy 100 and no
            // skew, the bound is 0.5 * (500 + 100) = 300.
            double y = std::hypot(part.xy, part.yy) * ((std::abs(part.yx) + std::abs(part.yy)) * shape.extent + std::abs(part.dy));
            total.extent = std::max({total.extent, x, y});
            if (total.extent >= MAX_COORDINATE)
                throw FontFault("has glyph " + std::to_string(glyph) + " placing a component outside the coordinate range");
        }
        state[g] = DONE;
        return shapes[g] = total;
    }

private:
    static constexpr double MAX_COORDINATE = 32760; // 16-bit, less a margin for float rounding
    enum State : uint8_t { DONE, TODO, OPEN };
    std::vector<std::vector<Part>> parts;
    std::vector<State> state;
};

} // namespace

void CheckGlyphOutlines(const FontTable& glyf, const FontTable& loca, int locaFormat, int numGlyphs) {
    const uint64_t entry = locaFormat ? 4 : 2;
    // One entry more than there are glyphs, since each outline ends where the next begins: 100
    // glyphs in the 2-byte format need 202 bytes.
    loca.Need(0, (uint64_t(numGlyphs) + 1) * entry, "glyph offsets");
    auto offset = [&](int glyph) -> uint64_t {
        // The 2-byte format stores half the offset, so 150 means byte 300.
        return locaFormat ? loca.U32(uint64_t(glyph) * 4, "glyph offsets") : 2ull * loca.U16(uint64_t(glyph) * 2, "glyph offsets");
    };
    Composites composites(numGlyphs);
    for (int glyph = 0; glyph < numGlyphs; ++glyph) {
        uint64_t start = offset(glyph), end = offset(glyph + 1);
        if (start == end) continue; // no outline
        try {
            if (start > end) throw FontFault("has an outline that ends before it starts");
            FontTable outline = glyf.Slice(start, end - start, "outline");
            outline.Need(0, 10, "outline header");
            int16_t contours = outline.S16(0, "contour count");
            if (contours > 0)
                composites.shapes[size_t(glyph)] = CheckSimple(outline, contours);
            else if (contours < 0)
                composites.Mark(glyph, CheckComposite(outline));
        } catch (const FontFault& fault) {
            // Adds the glyph number, which the helpers do not know.
            throw FontFault(std::string(fault.what()) + " (glyph " + std::to_string(glyph) + ")");
        }
    }
    // A separate pass, because expanding needs the shapes and parts of all glyphs in place.
    for (int glyph = 0; glyph < numGlyphs; ++glyph) composites.Expand(glyph, 0);
}

} // namespace lurch::engine::ui
