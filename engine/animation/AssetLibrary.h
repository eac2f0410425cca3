#pragma once
// Named, shared, read-only assets built in code (skeletons, animator controllers), made on
// first use and shared by every user afterwards.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace lurch::engine::animation {

template <class T> class AssetLibrary {
public:
    // May return null (after logging why) when the asset cannot be built.
    using Factory = std::function<std::shared_ptr<const T>()>;

    static AssetLibrary& Global() {
        static AssetLibrary library;
        return library;
    }

    // A second registration of a name replaces the first (and forgets what it built).
    void Add(std::string name, Factory factory) {
        for (Entry& e : entries)
            if (e.name == name) {
                e = {std::move(name), std::move(factory), nullptr, false};
                return;
            }
        entries.push_back({std::move(name), std::move(factory), nullptr, false});
    }
    bool Has(std::string_view name) const {
        for (const Entry& e : entries)
            if (e.name == name) return true;
        return false;
    }
    // Null for an unknown name or an asset that failed to build.
    std::shared_ptr<const T> Find(std::string_view name) {
        for (Entry& e : entries)
            if (e.name == name) {
                if (!e.tried) {
                    e.tried = true;
                    e.built = e.factory ? e.factory() : nullptr;
                }
                return e.built;
            }
        return nullptr;
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const Entry& e : entries) names.push_back(e.name);
        return names;
    }

private:
    struct Entry {
        std::string name;
        Factory factory;
        std::shared_ptr<const T> built;
        bool tried = false;
    };
    std::vector<Entry> entries;
};

} // namespace lurch::engine::animation
