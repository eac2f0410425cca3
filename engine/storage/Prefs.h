#pragma once
// The save as gameplay code reaches it: test a key, read and write integers and strings with
// defaults, flush. The program attaches the store it opened; with none attached (tests,
// tools) a memory-only store stands in, so nothing is ever written by accident.
#include <cstdint>
#include <string>
#include <string_view>

namespace lurch::engine::storage {

class KeyValueStore;

class Prefs {
public:
    // The store stays owned by the caller and must outlive the attachment; null detaches.
    static void Attach(KeyValueStore* store);
    static KeyValueStore& Store();

    static bool HasKey(std::string_view key);
    static int GetInt(std::string_view key, int defaultValue = 0);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static void SetInt(std::string_view key, int value);
    static void SetString(std::string_view key, std::string_view value);
    static void DeleteKey(std::string_view key);
    // Writes pending changes now; false (logged by the store) when the disk refused them.
    static bool Save();
};

} // namespace lurch::engine::storage
