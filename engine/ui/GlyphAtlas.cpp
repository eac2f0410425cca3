/*
 * Caches rasterised glyphs in one growing alpha image and hands out their corners and texture
 * coordinates. Find looks a glyph up by its packed key; on a miss it rasterises, thickens the
 * shape for an outline, gets a spot from Place and copies the pixels in. Place fills horizontal
 * shelves and calls Grow when there is no room; if that fails, Find clears everything and tries
 * once more. Entries hold pixel positions, so they survive growth, while texture coordinates are
 * worked out from the current image size.
 */
#include "engine/ui/GlyphAtlas.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/ui/Font.h"

namespace lurch::engine::ui {

namespace {
constexpr int PADDING = 1;

// Packs font, glyph, size and outline into 16, 20, 12 and 16 bits without overlap. Find clamps
// size and outline first, so those two masks cut nothing off.
uint64_t Key(const Font& font, int glyph, int pixelSize, int outlineQuarters) {
    return (uint64_t(font.Id() & 0xFFFF) << 48) | (uint64_t(uint32_t(glyph) & 0xFFFFF) << 28) |
           (uint64_t(uint32_t(pixelSize) & 0xFFF) << 16) | uint64_t(uint32_t(outlineQuarters) & 0xFFFF);
}

// Grows the coverage by a disc of `radius` pixels, with a one-pixel soft edge.
Font::Bitmap Dilate(const Font::Bitmap& src, float radius) {
    // The spare pixel holds the soft edge: radius 1.5 gives pad 3, so width and height grow by 6
    // and the corner moves out by 3.
    int pad = int(std::ceil(radius)) + 1;
    Font::Bitmap out;
    out.width = src.width + 2 * pad;
    out.height = src.height + 2 * pad;
    out.left = src.left - pad;
    out.top = src.top - pad;
    out.alpha.assign(size_t(out.width) * size_t(out.height), 0);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            float best = 0;
            for (int dy = -pad; dy <= pad && best < 255; ++dy) {
                int sy = y - pad + dy;
                if (sy < 0 || sy >= src.height) continue;
                for (int dx = -pad; dx <= pad; ++dx) {
                    int sx = x - pad + dx;
                    if (sx < 0 || sx >= src.width) continue;
                    uint8_t a = src.alpha[size_t(sy) * size_t(src.width) + size_t(sx)];
                    if (a == 0) continue;
                    // Full strength up to `radius`, fading to nothing one pixel further: radius
                    // 1.5 at distance 2 gives 0.5, so alpha 200 counts as 100.
                    float reach = std::clamp(radius + 1.0f - std::sqrt(float(dx * dx + dy * dy)), 0.0f, 1.0f);
                    best = std::max(best, float(a) * reach);
                }
            }
            out.alpha[size_t(y) * size_t(out.width) + size_t(x)] = uint8_t(std::lround(best));
        }
    return out;
}
} // namespace

GlyphAtlas::GlyphAtlas(int initialSize, int largest) : maxSize(std::max(largest, initialSize)) {
    image = std::make_shared<ImageData>();
    image->width = initialSize;
    image->height = initialSize;
    image->alphaOnly = true;
    image->rgba.assign(size_t(initialSize) * size_t(initialSize), 0);
}

GlyphAtlas& GlyphAtlas::Shared() {
    static GlyphAtlas atlas;
    return atlas;
}

void GlyphAtlas::Clear() {
    entries.clear();
    shelves.clear();
    std::fill(image->rgba.begin(), image->rgba.end(), uint8_t(0));
    image->version++;
    generation++;
}

bool GlyphAtlas::Grow() {
    int w = image->width, h = image->height;
    if (w >= maxSize && h >= maxSize) return false;
    // Taller first: rows keep their place, only v coordinates change.
    int nh = h < maxSize ? std::min(h * 2, maxSize) : h;
    // Width grows only once height is at its limit: 512x512, 512x1024, 512x2048, 1024x2048,
    // 2048x2048.
    int nw = nh == h ? std::min(w * 2, maxSize) : w;
    std::vector<uint8_t> pixels(size_t(nw) * size_t(nh), 0);
    for (int y = 0; y < h; ++y) std::memcpy(&pixels[size_t(y) * size_t(nw)], &image->rgba[size_t(y) * size_t(w)], size_t(w));
    image->rgba.swap(pixels);
    image->width = nw;
    image->height = nh;
    image->version++;
    generation++;
    return true;
}

bool GlyphAtlas::Place(int width, int height, int& x, int& y) {
    int w = width + PADDING, h = height + PADDING;
    for (;;) {
        // A shelf may be a little too tall, but not by much: a glyph 20 pixels high needs 21 with
        // padding and accepts shelves of 21 to 30.
        for (Shelf& s : shelves)
            if (s.height >= h && s.height <= h + h / 3 + 2 && s.used + w <= image->width) {
                x = s.used;
                y = s.y;
                s.used += w;
                return true;
            }
        int top = shelves.empty() ? 0 : shelves.back().y + shelves.back().height;
        if (top + h <= image->height && w <= image->width) {
            shelves.push_back({top, h, w});
            x = 0;
            y = top;
            return true;
        }
        // After growing, the shelves are tried again, since a wider image gives them room too.
        if (!Grow()) return false;
    }
}

AtlasGlyph GlyphAtlas::ToGlyph(const Entry& e) const {
    AtlasGlyph g;
    g.empty = e.width == 0 || e.height == 0;
    g.left = e.left;
    g.top = e.top;
    g.right = e.left + float(e.width);
    g.bottom = e.top + float(e.height);
    float iw = 1.0f / float(image->width), ih = 1.0f / float(image->height);
    g.uvTopLeft = {float(e.x) * iw, float(e.y) * ih};
    g.uvBottomRight = {float(e.x + e.width) * iw, float(e.y + e.height) * ih};
    return g;
}

bool GlyphAtlas::Find(const Font& font, int glyph, int pixelSize, float outlinePixels, AtlasGlyph& out) {
    // Rounding to quarter pixels lets near-equal outlines share an entry: 1.45 and 1.5 both become
    // 6.
    int quarters = std::clamp(int(std::lround(outlinePixels * 4)), 0, 0xFFFF);
    pixelSize = std::clamp(pixelSize, 1, 0xFFF);
    uint64_t key = Key(font, glyph, pixelSize, quarters);
    if (auto it = entries.find(key); it != entries.end()) {
        out = ToGlyph(it->second);
        return true;
    }
    Font::Bitmap bitmap = font.Rasterize(glyph, float(pixelSize));
    if (quarters > 0 && bitmap.width > 0) bitmap = Dilate(bitmap, float(quarters) / 4.0f);
    Entry e;
    e.left = float(bitmap.left);
    e.top = float(bitmap.top);
    if (bitmap.width > 0 && bitmap.height > 0) {
        if (!Place(bitmap.width, bitmap.height, e.x, e.y)) {
            // Place fails only with the image at its largest, so a glyph too big even for that
            // leaves here, before Clear would drop the others for nothing.
            if (bitmap.width + PADDING > maxSize || bitmap.height + PADDING > maxSize) return false;
            Clear();
            if (!Place(bitmap.width, bitmap.height, e.x, e.y)) return false;
        }
        e.width = bitmap.width;
        e.height = bitmap.height;
        for (int row = 0; row < bitmap.height; ++row)
            std::memcpy(&image->rgba[size_t(e.y + row) * size_t(image->width) + size_t(e.x)],
                        &bitmap.alpha[size_t(row) * size_t(bitmap.width)], size_t(bitmap.width));
        image->version++;
    }
    // Empty glyphs are stored too, with zero size, so a space is not rasterised again.
    entries[key] = e;
    out = ToGlyph(e);
    return true;
}

} // namespace lurch::engine::ui
