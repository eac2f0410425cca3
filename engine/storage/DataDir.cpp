/*
 * Picks one directory for the program's data and makes sure that it exists. ResolveDataDir takes
 * the first usable candidate, records where it came from so that errors can name the source, and
 * only then touches the disk. A failure at the chosen place is returned, without trying the next
 * candidate.
 */
#include "engine/storage/DataDir.h"

#include "engine/core/Format.h"

#include <cstdlib>
#include <system_error>

namespace lurch::engine::storage {
namespace {

namespace fs = std::filesystem;
using core::Format;

constexpr const char* APP_DIR = "lurchway";

std::optional<fs::path> AbsoluteEnv(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') return std::nullopt;
    fs::path path(value);
    if (!path.is_absolute()) return std::nullopt;
    return path;
}

// Path and source stay empty; the message must not be empty, since Ok() tests only that.
DataDirResult Fail(std::string message) {
    return DataDirResult{{}, {}, std::move(message)};
}

} // namespace

DataDirResult ResolveDataDir(const std::optional<fs::path>& overrideDir) {
    DataDirResult result;
    if (overrideDir) {
        // An override that is present but empty is an error and does not fall through to the
        // environment.
        if (overrideDir->empty()) return Fail("The --data-dir value is empty");
        result.path = *overrideDir;
        result.source = "--data-dir";
    } else if (auto xdg = AbsoluteEnv("XDG_DATA_HOME")) {
        result.path = *xdg / APP_DIR;
        result.source = "XDG_DATA_HOME";
    } else if (auto home = AbsoluteEnv("HOME")) {
        result.path = *home / ".local" / "share" / APP_DIR;
        result.source = "HOME";
    } else {
        return Fail("No data directory: give --data-dir, or set XDG_DATA_HOME or HOME to an absolute path");
    }

    std::error_code ec;
    // A directory that already exists is no error here, so ec is tested and not the return value.
    fs::create_directories(result.path, ec);
    if (ec) {
        return Fail(Format("Cannot create the data directory {0} (from {1}): {2}", result.path.string(),
                           result.source, ec.message()));
    }
    if (!fs::is_directory(result.path, ec)) {
        return Fail(Format("The data directory {0} (from {1}) is not a directory", result.path.string(),
                           result.source));
    }
    return result;
}

} // namespace lurch::engine::storage
