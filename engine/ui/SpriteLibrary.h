#pragma once
// Sprites by name, for scene files ("sprite": "icon:coin") and for copies of live objects, which
// write a sprite as its name and read it back. The code-drawn sprites of BuiltinSprites are
// there from the first lookup; game code adds its own with Add. A sprite that is not in the
// library cannot be named in data, and an object holding one cannot be copied.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Codec.h"
#include "engine/ui/Sprite.h"

namespace lurch::engine::ui {

class SpriteLibrary {
public:
    // Null when no sprite has that name.
    static SpritePtr Find(std::string_view name);
    // Adds or replaces the sprite under its name.
    static void Add(SpritePtr sprite);
    static std::vector<std::string> Names();

private:
    static std::vector<SpritePtr>& Entries();
};

} // namespace lurch::engine::ui

namespace lurch::engine::core {

// A sprite field reads a library name; null or "" leaves it empty.
template <> struct Codec<ui::SpritePtr> {
    static std::string Name() { return "sprite"; }
    static bool Read(ui::SpritePtr& out, const Value& v, ReadContext& c);
    static Value Write(const ui::SpritePtr& in, WriteContext&) { return in ? Value(in->name) : Value(); }
};

} // namespace lurch::engine::core
