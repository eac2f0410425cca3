/*
 * Pairs an asset's name with the shared pointer found for it, and converts that pair to and from a
 * plain string value. Reading goes through the type's global library, which may build the asset on
 * the spot; writing needs only the name. The asset type must provide ASSET_KIND, which words the
 * error messages.
 */
#pragma once
// A field naming a library asset: scene files write the name, and an unknown name fails the
// read with the names that exist.
#include <memory>
#include <string>

#include "engine/animation/AssetLibrary.h"
#include "engine/core/Codec.h"

namespace lurch::engine::animation {

template <class T> struct AssetRef {
    std::string name;
    std::shared_ptr<const T> asset;
};

} // namespace lurch::engine::animation

namespace lurch::engine::core {

template <class T> struct Codec<animation::AssetRef<T>> {
    static std::string Name() { return T::ASSET_KIND; }
    static bool Read(animation::AssetRef<T>& out, const Value& v, ReadContext& c) {
        // Null reads as an unset reference, with neither name nor asset.
        if (v.IsNull()) {
            out = {};
            return true;
        }
        if (!v.IsString()) return c.Fail(detail::Mismatch(std::string(T::ASSET_KIND) + " name", v));
        auto& library = animation::AssetLibrary<T>::Global();
        // Asked before Find, which returns null both for an unknown name and for a failed build,
        // so that each gets its own message.
        if (!library.Has(v.AsString())) {
            std::string known;
            for (const std::string& n : library.Names()) known += (known.empty() ? "" : ", ") + n;
            return c.Fail("unknown " + std::string(T::ASSET_KIND) + " \"" + v.AsString() + "\" (known: " +
                          (known.empty() ? "none" : known) + ")");
        }
        auto asset = library.Find(v.AsString());
        if (!asset) return c.Fail(std::string(T::ASSET_KIND) + " \"" + v.AsString() + "\" could not be built (see the log)");
        // Assigned only once everything has succeeded, so a failed read leaves the old reference
        // in place.
        out = {v.AsString(), std::move(asset)};
        return true;
    }
    static Value Write(const animation::AssetRef<T>& in, WriteContext&) { return in.name.empty() ? Value() : Value(in.name); }
};

} // namespace lurch::engine::core
