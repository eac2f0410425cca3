#pragma once
// A TrueType font read with stb_truetype. Sizes are em sizes in canvas units (a 40-unit font
// has 40-unit-high ems); glyphs rasterise at a size in pixels.
//
// Which file: Text names one (a content path) or uses the default, a setting the app may
// change (SetDefaultPath) and that starts as Debian's DejaVu Sans Bold. A file that cannot
// be read, or is damaged, is logged once as an error and gives null: text in that font draws
// nothing.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace lurch::engine::ui {

class Font {
public:
    static constexpr const char* DEBIAN_DEFAULT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    // Loaded once per path and kept; null (and one logged error) when the file is unusable.
    static std::shared_ptr<const Font> Load(const std::string& path);
    static void SetDefaultPath(std::string path);
    static const std::string& DefaultPath();
    static std::shared_ptr<const Font> Default() { return Load(DefaultPath()); }
    // A font from memory, not cached. A file that stb_truetype would misread (tables past the
    // file, outlines that loop, ...) gives null and `why`, a phrase to follow the font's name.
    static std::shared_ptr<const Font> FromBytes(std::string name, std::vector<unsigned char> data, std::string& why);

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& Path() const { return path; }
    // Small number unique to this font, for cache keys.
    uint32_t Id() const { return id; }

    // 0 for characters the font lacks (drawn as its missing-glyph box).
    int GlyphIndex(char32_t codepoint) const;
    float Ascent(float size) const;  // above the baseline, positive
    float Descent(float size) const; // below the baseline, negative
    float LineGap(float size) const;
    float Advance(int glyph, float size) const;
    float Kerning(int left, int right, float size) const;

    struct Bitmap {
        int width = 0, height = 0;
        int left = 0, top = 0; // offset of the bitmap's top-left from the pen, pixels, y down
        std::vector<uint8_t> alpha;
    };
    Bitmap Rasterize(int glyph, float pixelSize) const;

private:
    struct Impl;
    Font(std::string path, std::unique_ptr<Impl> impl);
    std::string path;
    std::unique_ptr<Impl> impl;
    uint32_t id;
};

} // namespace lurch::engine::ui
