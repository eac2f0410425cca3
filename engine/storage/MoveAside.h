#pragma once
// Moving an unreadable save out of the way without ever overwriting anything, so the player's
// bytes stay available for a rescue.
#include <filesystem>
#include <string>

namespace lurch::engine::storage {

struct MoveAsideResult {
    bool ok = false;
    std::filesystem::path target; // set once the file itself has moved, even if a companion did not
    std::string error;
};

// Renames `file` to "<file>.corrupt-<UTC time>" (with "-2", "-3", ... when that name is taken),
// and its SQLite companions (-wal, -journal) to the same name plus their suffix: a journal left
// beside a new file of the same name would be replayed into it.
MoveAsideResult MoveAside(const std::filesystem::path& file);

} // namespace lurch::engine::storage
