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
    // Opening waits longer: another copy may be checking or creating the file, which takes a moment.
    static constexpr int OPEN_BUSY_TIMEOUT_MS = 5000;

    enum class Problem {
        None,
        Unreadable,  // not a store: garbage, damaged, or another program's database
        Unavailable, // could not be opened or read (permissions, locks, I/O); says nothing about its content
        Newer,       // a store from a newer build; this build must not touch it
    };

    struct Opened {
        std::unique_ptr<SaveFile> file; // set when problem == None
        Problem problem = Problem::None;
        std::string reason; // the problem; with a file, why it is read-only (empty when writable)
        StoredValues values;
    };

    // Nothing in the file changes unless it proves to be a usable store. Where it cannot be
    // written (a read-only directory or file) it is opened read-only, so its values still load.
    static Opened Open(const std::filesystem::path& path);

    ~SaveFile();
    SaveFile(const SaveFile&) = delete;
    SaveFile& operator=(const SaveFile&) = delete;

    // All or nothing: on failure the file is as before and the message is SQLite's.
    std::optional<std::string> Write(bool wipeFirst, const PendingChanges& changes);

    bool IsReadOnly() const;
    const std::filesystem::path& Path() const { return path; }

private:
    enum class Mode { ReadWrite, ReadOnly, Immutable }; // Immutable: not even a lock file can be made
    static Opened OpenAs(const std::filesystem::path& path, Mode mode);
    SaveFile(std::filesystem::path path, sqlite3* db);

    std::filesystem::path path;
    sqlite3* db;
};

} // namespace lurch::engine::storage
