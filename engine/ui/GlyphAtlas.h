#pragma once
// Rasterised glyphs packed into one single-channel image (ImageData::alphaOnly: one byte per
// pixel, sampled as white with that alpha), shared by every text. A glyph is kept per font,
// pixel size and outline width; outlines are the glyph grown by a disc, so they stay round.
//
// The atlas starts small and grows; when it is full at its largest it starts over. Either
// changes Generation(), after which texture coordinates handed out before are stale: the
// canvas then builds its draw list once more.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/DrawList.h"

namespace lurch::engine::ui {

class Font;

struct AtlasGlyph {
    // Bitmap corner offsets from the pen on the baseline, pixels, y down.
    float left = 0, top = 0, right = 0, bottom = 0;
    core::Vec2 uvTopLeft{0.0f}, uvBottomRight{0.0f};
    bool empty = true; // a space: nothing to draw
};

class GlyphAtlas {
public:
    GlyphAtlas(int initialSize = 512, int maxSize = 2048);
    static GlyphAtlas& Shared();

    // False when the glyph cannot be placed even in a fresh atlas (absurdly large).
    bool Find(const Font& font, int glyph, int pixelSize, float outlinePixels, AtlasGlyph& out);
    const std::shared_ptr<ImageData>& Image() const { return image; }
    uint64_t Generation() const { return generation; }
    size_t GlyphCount() const { return entries.size(); }
    void Clear();

private:
    struct Entry {
        int x = 0, y = 0, width = 0, height = 0;
        float left = 0, top = 0;
    };
    struct Shelf {
        int y, height, used;
    };
    bool Place(int width, int height, int& x, int& y);
    bool Grow();
    AtlasGlyph ToGlyph(const Entry& e) const;

    std::shared_ptr<ImageData> image;
    std::unordered_map<uint64_t, Entry> entries;
    std::vector<Shelf> shelves;
    int maxSize;
    uint64_t generation = 1;
};

} // namespace lurch::engine::ui
