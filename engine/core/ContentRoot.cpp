/*
 * Keeps one process-wide root folder and joins data paths to it after checking them by their text
 * alone, without touching the disk.
 */
#include "engine/core/ContentRoot.h"

namespace lurch::engine::core {
namespace {
// A function-local static is built on first use, so the setting works even during static
// initialisation.
std::filesystem::path& RootSetting() {
    static std::filesystem::path root = ".";
    return root;
}
} // namespace

void ContentRoot::Set(std::filesystem::path root) { RootSetting() = root.empty() ? std::filesystem::path(".") : std::move(root); }

const std::filesystem::path& ContentRoot::Get() { return RootSetting(); }

bool ContentRoot::Resolve(std::string_view dataPath, std::filesystem::path& out, std::string& error) {
    std::string quoted = "'" + std::string(dataPath) + "'";
    if (dataPath.empty()) return error = "an empty path names no file", false;
    if (dataPath.find('\0') != std::string_view::npos) return error = "path " + quoted + " contains a NUL character", false;
    std::filesystem::path relative(dataPath);
    // All three tests are needed: on Windows "C:a" has a root name and "\a" a root directory, yet
    // neither is absolute.
    if (relative.is_absolute() || relative.has_root_name() || relative.has_root_directory())
        return error = "path " + quoted + " is absolute; data paths are relative to the content root", false;
    // Normalising leaves ".." only at the front, so testing the first element is enough:
    // "a/../../b" becomes "../b".
    std::filesystem::path normal = relative.lexically_normal();
    if (normal.empty() || normal == ".")
        return error = "path " + quoted + " names no file", false;
    if (*normal.begin() == "..") return error = "path " + quoted + " leaves the content root", false;
    out = Get() / normal;
    return true;
}

} // namespace lurch::engine::core
