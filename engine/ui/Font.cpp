#include "engine/ui/Font.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <unordered_map>

// stb_truetype is compiled here, private to this file, with its assertions off: its
// rasteriser asserts on float round-off that some outlines reach (the cost is a pixel shaded
// a little wrong), and the system library's assertions would end the program. What it reads
// from the file is checked beforehand (FontCheck).
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_assert(x) ((void)0)
#include <stb_truetype.h>

#include "engine/core/Log.h"
#include "engine/ui/FontCheck.h"

namespace lurch::engine::ui {

namespace {
// Larger files are not fonts the game ships; refusing them keeps a bad setting from eating memory.
constexpr std::streamoff MAX_FONT_BYTES = 64 << 20;

std::string& DefaultPathSetting() {
    static std::string path = Font::DEBIAN_DEFAULT;
    return path;
}
} // namespace

struct Font::Impl {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    float unitsPerEm = 1;
    int numGlyphs = 0;
    int ascent = 0, descent = 0, lineGap = 0;
    // stb_truetype searches the font's tables on every call; text layout asks the same few
    // questions over and over.
    std::unordered_map<char32_t, int> glyphs;
    std::unordered_map<int, int> advances;
    std::unordered_map<uint64_t, int> kerning;
    float EmScale(float size) const { return size / unitsPerEm; }
    // stb_truetype reads past its tables for glyph indices the font does not have.
    bool Has(int glyph) const { return glyph >= 0 && glyph < numGlyphs; }
};

Font::Font(std::string file, std::unique_ptr<Impl> state) : path(std::move(file)), impl(std::move(state)) {
    static uint32_t nextId = 1;
    id = nextId++;
}

Font::~Font() = default;

std::shared_ptr<const Font> Font::Load(const std::string& file) {
    static std::map<std::string, std::shared_ptr<const Font>> cache;
    if (auto it = cache.find(file); it != cache.end()) return it->second;
    auto fail = [&](const std::string& why) -> std::shared_ptr<const Font> {
        core::Log::Error("UI font '" + file + "' " + why + "; text in this font draws nothing");
        cache[file] = nullptr;
        return nullptr;
    };
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) return fail("cannot be opened");
    std::streamoff size = in.tellg();
    if (size < 12 || size > MAX_FONT_BYTES) return fail("has an implausible size (" + std::to_string(size) + " bytes)");
    std::vector<unsigned char> data(static_cast<size_t>(size));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(data.data()), size)) return fail("cannot be read");
    std::string why;
    auto font = FromBytes(file, std::move(data), why);
    if (!font) return fail(why);
    cache[file] = font;
    return font;
}

std::shared_ptr<const Font> Font::FromBytes(std::string name, std::vector<unsigned char> data, std::string& why) {
    auto impl = std::make_unique<Impl>();
    impl->data = std::move(data);
    FontFacts facts;
    why = FontCheck::Check(impl->data.data(), impl->data.size(), facts);
    if (!why.empty()) return nullptr;
    impl->numGlyphs = facts.numGlyphs;
    int offset = stbtt_GetFontOffsetForIndex(impl->data.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&impl->info, impl->data.data(), offset)) {
        why = "is not a TrueType font";
        return nullptr;
    }
    stbtt_GetFontVMetrics(&impl->info, &impl->ascent, &impl->descent, &impl->lineGap);
    float emScale = stbtt_ScaleForMappingEmToPixels(&impl->info, 1.0f);
    impl->unitsPerEm = emScale > 0 ? 1.0f / emScale : 2048.0f;
    return std::shared_ptr<const Font>(new Font(std::move(name), std::move(impl)));
}

void Font::SetDefaultPath(std::string file) { DefaultPathSetting() = std::move(file); }

const std::string& Font::DefaultPath() { return DefaultPathSetting(); }

int Font::GlyphIndex(char32_t codepoint) const {
    if (codepoint > 0x10FFFF) return 0;
    auto [it, fresh] = impl->glyphs.try_emplace(codepoint, 0);
    if (fresh) {
        int glyph = stbtt_FindGlyphIndex(&impl->info, int(codepoint));
        it->second = impl->Has(glyph) ? glyph : 0;
    }
    return it->second;
}

float Font::Ascent(float size) const { return float(impl->ascent) * impl->EmScale(size); }

float Font::Descent(float size) const { return float(impl->descent) * impl->EmScale(size); }

float Font::LineGap(float size) const { return float(impl->lineGap) * impl->EmScale(size); }

float Font::Advance(int glyph, float size) const {
    if (!impl->Has(glyph)) return 0;
    auto [it, fresh] = impl->advances.try_emplace(glyph, 0);
    if (fresh) {
        int bearing = 0;
        stbtt_GetGlyphHMetrics(&impl->info, glyph, &it->second, &bearing);
    }
    return float(it->second) * impl->EmScale(size);
}

float Font::Kerning(int left, int right, float size) const {
    if (!impl->Has(left) || !impl->Has(right)) return 0;
    uint64_t key = (uint64_t(uint32_t(left)) << 32) | uint32_t(right);
    auto [it, fresh] = impl->kerning.try_emplace(key, 0);
    if (fresh) it->second = stbtt_GetGlyphKernAdvance(&impl->info, left, right);
    return float(it->second) * impl->EmScale(size);
}

Font::Bitmap Font::Rasterize(int glyph, float pixelSize) const {
    Bitmap out;
    if (!impl->Has(glyph)) return out;
    const float scale = impl->EmScale(pixelSize);
    stbtt_vertex* vertices = nullptr;
    const int count = stbtt_GetGlyphShape(&impl->info, glyph, &vertices);
    std::unique_ptr<stbtt_vertex, std::function<void(stbtt_vertex*)>> shape(
        vertices, [this](stbtt_vertex* v) { stbtt_FreeShape(&impl->info, v); });
    if (count <= 0) return out;
    // The box the file states, grown to hold the whole outline: stb_truetype's rasteriser
    // stops on an assertion when an outline leaves its bitmap. Curves stay inside their
    // control points, so those count too.
    int boxX0 = 0, boxY0 = 0, boxX1 = 0, boxY1 = 0; // pixels, y down
    stbtt_GetGlyphBitmapBox(&impl->info, glyph, scale, scale, &boxX0, &boxY0, &boxX1, &boxY1);
    float minX = float(boxX0), maxX = float(boxX1), minY = float(boxY0), maxY = float(boxY1);
    auto include = [&](float x, float y) {
        minX = std::min(minX, x * scale);
        maxX = std::max(maxX, x * scale);
        minY = std::min(minY, -y * scale);
        maxY = std::max(maxY, -y * scale);
    };
    for (int i = 0; i < count; ++i) {
        const stbtt_vertex& v = vertices[i];
        include(v.x, v.y);
        if (v.type == STBTT_vcurve || v.type == STBTT_vcubic) include(v.cx, v.cy);
        if (v.type == STBTT_vcubic) include(v.cx1, v.cy1);
    }
    const int x0 = int(std::floor(minX)), y0 = int(std::floor(minY));
    out.width = int(std::ceil(maxX)) - x0;
    out.height = int(std::ceil(maxY)) - y0;
    out.left = x0;
    out.top = y0;
    if (out.width <= 0 || out.height <= 0) return out;
    const int largest = std::min(FontCheck::MAX_BITMAP_SIDE, int(FontCheck::MAX_GLYPH_EMS * pixelSize) + 64);
    if (out.width > largest || out.height > largest) {
        out.width = out.height = 0; // only a damaged font asks for this much
        return out;
    }
    out.alpha.resize(size_t(out.width) * size_t(out.height));
    stbtt__bitmap bitmap{out.width, out.height, out.width, out.alpha.data()};
    stbtt_Rasterize(&bitmap, 0.35f, vertices, count, scale, scale, 0, 0, x0, y0, 1, nullptr);
    return out;
}

} // namespace lurch::engine::ui
