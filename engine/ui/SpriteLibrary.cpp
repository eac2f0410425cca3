/*
 * Keeps one shared list of sprites, searched one by one by name, and turns names in data into
 * sprites. The list is filled with the code-drawn sprites on first use, and lookups, additions and
 * listings all go through it. The codec's Read asks the library for the name it was given and
 * reports a failure through the read context.
 */
#include "engine/ui/SpriteLibrary.h"

#include <algorithm>

#include "engine/ui/BuiltinSprites.h"

namespace lurch::engine::ui {

std::vector<SpritePtr>& SpriteLibrary::Entries() {
    static std::vector<SpritePtr> entries = [] {
        std::vector<SpritePtr> all;
        for (SpritePtr& sprite : BuiltinSprites::DrawAll()) all.push_back(std::move(sprite));
        return all;
    }();
    return entries;
}

SpritePtr SpriteLibrary::Find(std::string_view name) {
    for (const SpritePtr& sprite : Entries())
        if (sprite->name == name) return sprite;
    return nullptr;
}

void SpriteLibrary::Add(SpritePtr sprite) {
    if (!sprite) return;
    auto& entries = Entries();
    auto same = std::find_if(entries.begin(), entries.end(), [&](const SpritePtr& s) { return s->name == sprite->name; });
    // Replacing in place keeps the position in the list, and so the order Names returns.
    if (same != entries.end())
        *same = std::move(sprite);
    else
        entries.push_back(std::move(sprite));
}

std::vector<std::string> SpriteLibrary::Names() {
    std::vector<std::string> names;
    for (const SpritePtr& sprite : Entries()) names.push_back(sprite->name);
    return names;
}

} // namespace lurch::engine::ui

namespace lurch::engine::core {

bool Codec<ui::SpritePtr>::Read(ui::SpritePtr& out, const Value& v, ReadContext& c) {
    // Null and "" count as success and clear the field.
    if (v.IsNull() || (v.IsString() && v.AsString().empty())) return out.reset(), true;
    if (!v.IsString()) return c.Fail(detail::Mismatch("sprite name", v));
    if (ui::SpritePtr found = ui::SpriteLibrary::Find(v.AsString())) return out = std::move(found), true;
    std::string known;
    for (const std::string& name : ui::SpriteLibrary::Names()) known += (known.empty() ? "" : ", ") + name;
    return c.Fail("unknown sprite '" + v.AsString() + "' (known: " + known + ")");
}

} // namespace lurch::engine::core
