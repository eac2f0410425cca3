/*
 * Renames a damaged file out of the way, together with its companion files, without overwriting
 * anything. MoveAside builds a time-stamped name, looks for one that is free for the whole set,
 * moves the main file first and then each companion that exists. Errors are returned as text, and
 * no step is undone after a partial move.
 */
#include "engine/storage/MoveAside.h"

#include "engine/core/Format.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>

namespace lurch::engine::storage {
namespace {

namespace fs = std::filesystem;
using core::Format;

constexpr int MAX_ATTEMPTS = 1000;
// SQLite finds these by the database's name plus the suffix, so they must keep matching the main
// file.
constexpr const char* COMPANIONS[] = {"-wal", "-journal"};

// Returns 0 or an errno value; EEXIST when `to` exists. Plain rename() would replace it.
int RenameNoReplace(const fs::path& from, const fs::path& to) {
    // The kernel tests for the target and renames in one step, leaving no gap between the two.
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    int err = errno;
    if (err != EINVAL && err != ENOSYS) return err;
    // The file system cannot rename without replacing: check first (racy, but only we write here).
    std::error_code ec;
    // symlink_status does not follow links, so a dangling link also counts as taken.
    if (fs::symlink_status(to, ec).type() != fs::file_type::not_found) return EEXIST;
    return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

// Sixteen characters with whole seconds: two moves within one second get the same stamp, which the
// numbered attempts in MoveAside resolve.
std::string UtcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

bool Exists(const fs::path& path) {
    std::error_code ec;
    return fs::symlink_status(path, ec).type() != fs::file_type::not_found;
}

fs::path WithSuffix(const fs::path& path, std::string_view suffix) {
    fs::path out = path;
    out += std::string(suffix);
    return out;
}

} // namespace

MoveAsideResult MoveAside(const fs::path& file) {
    MoveAsideResult result;
    const fs::path base = WithSuffix(file, ".corrupt-" + UtcStamp());
    for (int attempt = 1; attempt <= MAX_ATTEMPTS; ++attempt) {
        // For save.db the first try ends in the bare stamp, the second adds -2, and the last adds
        // -1000.
        fs::path candidate = attempt == 1 ? base : WithSuffix(base, "-" + std::to_string(attempt));
        bool companionTaken = false;
        // Checked before anything moves, so that a taken companion name costs only another attempt
        // and not a split set.
        for (const char* suffix : COMPANIONS) companionTaken = companionTaken || Exists(WithSuffix(candidate, suffix));
        if (companionTaken) continue;

        int err = RenameNoReplace(file, candidate);
        if (err == EEXIST) continue;
        // Any other error ends the search. The target stays empty, which tells the caller that the
        // main file did not move.
        if (err != 0) {
            result.error = Format("cannot rename {0} to {1}: {2}", file.string(), candidate.string(), std::strerror(err));
            return result;
        }
        // Set before the companions are tried: if one of them fails, `ok` stays unset but the
        // caller still learns where the main file went.
        result.target = candidate;
        for (const char* suffix : COMPANIONS) {
            fs::path companion = WithSuffix(file, suffix);
            if (!Exists(companion)) continue;
            fs::path companionTarget = WithSuffix(candidate, suffix);
            err = RenameNoReplace(companion, companionTarget);
            if (err != 0) {
                result.error = Format("moved {0} to {1} but cannot rename {2} to {3}: {4}", file.string(),
                                      candidate.string(), companion.string(), companionTarget.string(),
                                      std::strerror(err));
                return result;
            }
        }
        result.ok = true;
        return result;
    }
    result.error = Format("no free name to move {0} aside to (tried {1} and {2} more)", file.string(), base.string(),
                          MAX_ATTEMPTS - 1);
    return result;
}

} // namespace lurch::engine::storage
