#include "engine/ui/Font.h"

#include <fstream>
#include <map>
#include <unordered_map>

#include <stb_truetype.h>

#include "engine/core/Log.h"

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
    int ascent = 0, descent = 0, lineGap = 0;
    // stb_truetype searches the font's tables on every call; text layout asks the same few
    // questions over and over.
    std::unordered_map<char32_t, int> glyphs;
    std::unordered_map<int, int> advances;
    std::unordered_map<uint64_t, int> kerning;
    float EmScale(float size) const { return size / unitsPerEm; }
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
    auto impl = std::make_unique<Impl>();
    impl->data.resize(size_t(size));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(impl->data.data()), size)) return fail("cannot be read");
    int offset = stbtt_GetFontOffsetForIndex(impl->data.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&impl->info, impl->data.data(), offset))
        return fail("is not a TrueType font");
    stbtt_GetFontVMetrics(&impl->info, &impl->ascent, &impl->descent, &impl->lineGap);
    float emScale = stbtt_ScaleForMappingEmToPixels(&impl->info, 1.0f);
    impl->unitsPerEm = emScale > 0 ? 1.0f / emScale : 2048.0f;
    auto font = std::shared_ptr<const Font>(new Font(file, std::move(impl)));
    cache[file] = font;
    return font;
}

void Font::SetDefaultPath(std::string file) { DefaultPathSetting() = std::move(file); }

const std::string& Font::DefaultPath() { return DefaultPathSetting(); }

int Font::GlyphIndex(char32_t codepoint) const {
    auto [it, fresh] = impl->glyphs.try_emplace(codepoint, 0);
    if (fresh) it->second = stbtt_FindGlyphIndex(&impl->info, int(codepoint));
    return it->second;
}

float Font::Ascent(float size) const { return float(impl->ascent) * impl->EmScale(size); }

float Font::Descent(float size) const { return float(impl->descent) * impl->EmScale(size); }

float Font::LineGap(float size) const { return float(impl->lineGap) * impl->EmScale(size); }

float Font::Advance(int glyph, float size) const {
    auto [it, fresh] = impl->advances.try_emplace(glyph, 0);
    if (fresh) {
        int bearing = 0;
        stbtt_GetGlyphHMetrics(&impl->info, glyph, &it->second, &bearing);
    }
    return float(it->second) * impl->EmScale(size);
}

float Font::Kerning(int left, int right, float size) const {
    uint64_t key = (uint64_t(uint32_t(left)) << 32) | uint32_t(right);
    auto [it, fresh] = impl->kerning.try_emplace(key, 0);
    if (fresh) it->second = stbtt_GetGlyphKernAdvance(&impl->info, left, right);
    return float(it->second) * impl->EmScale(size);
}

Font::Bitmap Font::Rasterize(int glyph, float pixelSize) const {
    Bitmap out;
    float scale = impl->EmScale(pixelSize);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(&impl->info, glyph, scale, scale, &x0, &y0, &x1, &y1);
    out.width = x1 - x0;
    out.height = y1 - y0;
    out.left = x0;
    out.top = y0;
    if (out.width <= 0 || out.height <= 0) return out;
    out.alpha.resize(size_t(out.width) * size_t(out.height));
    stbtt_MakeGlyphBitmap(&impl->info, out.alpha.data(), out.width, out.height, out.width, scale, scale, glyph);
    return out;
}

} // namespace lurch::engine::ui
