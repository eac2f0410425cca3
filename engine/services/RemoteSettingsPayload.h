#pragma once
// The JSON form of remote settings, for the server's answer and the cache file alike: one
// object whose members are the keys, each holding true/false, a number or a text.
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/services/RemoteSettings.h"

namespace lurch::engine::services {

class RemoteSettingsPayload {
public:
    // False with `error` saying what is wrong (not JSON, not an object, a key holding null, a
    // list or an object); `out` is left untouched then.
    [[nodiscard]] static bool Parse(std::string_view text, RemoteValues& out, std::string& error);
    static std::string Write(const RemoteValues& values);
    // Writes `values` to a temporary file of its own beside `file` and renames it over `file`,
    // so a crash never leaves half a file and programs writing at once never mix their files.
    [[nodiscard]] static bool WriteFile(const std::filesystem::path& file, const RemoteValues& values, std::string& error);
};

} // namespace lurch::engine::services
