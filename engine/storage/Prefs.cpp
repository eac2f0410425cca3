#include "engine/storage/Prefs.h"

#include <limits>

#include "engine/storage/KeyValueStore.h"

namespace lurch::engine::storage {
namespace {

KeyValueStore* attached = nullptr;

KeyValueStore& Fallback() {
    // Never destroyed: its closing complaint about unsaved changes would be noise at exit.
    static KeyValueStore* memory = KeyValueStore::Open({}).store.release();
    return *memory;
}

} // namespace

void Prefs::Attach(KeyValueStore* store) { attached = store; }

KeyValueStore& Prefs::Store() { return attached ? *attached : Fallback(); }

bool Prefs::HasKey(std::string_view key) { return Store().HasKey(key); }

int Prefs::GetInt(std::string_view key, int defaultValue) {
    std::int64_t v = Store().GetInt(key, defaultValue);
    // Ints are stored wide; a value out of the game's range reads as the default, not wrapped.
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return defaultValue;
    return int(v);
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Store().GetString(key, defaultValue);
}

void Prefs::SetInt(std::string_view key, int value) { Store().SetInt(key, value); }

void Prefs::SetString(std::string_view key, std::string_view value) { Store().SetString(key, value); }

void Prefs::DeleteKey(std::string_view key) { Store().DeleteKey(key); }

bool Prefs::Save() { return Store().Flush().Ok(); }

} // namespace lurch::engine::storage
