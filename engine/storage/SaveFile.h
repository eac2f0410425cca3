#pragma once
// The SQLite side of the store: opens save.db, checks that it is ours, loads it, and writes a
// batch of changes as one transaction. Used only by KeyValueStore; SQLite's header stays in the .cpp.
#include "engine/storage/StoredValue.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

struct sqlite3;

namespace lurch::engine::storage {

class SaveFile {
public:
    static constexpr int SCHEMA_VERSION = 1;
    // A competing writer (another copy of the game) is waited for this long before a write fails.
    static constexpr int BUSY_TIMEOUT_MS = 250;

    enum class Problem {
        None,
        Unreadable,  // not a store: garbage, damaged, or another program's database
        Unavailable, // could not be opened or read (permissions, locks, I/O); says nothing about its content
        Newer,       // a store from a newer build; this build must not touch it
    };

    struct Opened {
        std::unique_ptr<SaveFile> file; // set when problem == None
        Problem problem = Problem::None;
        std::string reason;
        StoredValues values;
    };

    // Nothing in the file changes unless it proves to be a usable store.
    static Opened Open(const std::filesystem::path& path);

    ~SaveFile();
    SaveFile(const SaveFile&) = delete;
    SaveFile& operator=(const SaveFile&) = delete;

    // All or nothing: on failure the file is as before and the message is SQLite's.
    std::optional<std::string> Write(bool wipeFirst, const PendingChanges& changes);

    bool IsReadOnly() const;
    const std::filesystem::path& Path() const { return path; }

private:
    SaveFile(std::filesystem::path path, sqlite3* db);

    std::filesystem::path path;
    sqlite3* db;
};

} // namespace lurch::engine::storage
