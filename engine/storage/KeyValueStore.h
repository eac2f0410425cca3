#pragma once
// The save: integers and strings by key. Writes are seen at once and reach save.db on Flush()
// (one transaction) and when the store is destroyed. Main thread only.
#include "engine/storage/StoredValue.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace lurch::engine::storage {

class SaveFile;
struct OpenResult;

struct [[nodiscard]] FlushResult {
    bool ok = true;
    std::size_t written = 0; // keys written or deleted (a DeleteAll counts once)
    std::string error;       // names the file and gives SQLite's message

    bool Ok() const { return ok; }
};

class KeyValueStore {
public:
    static constexpr std::string_view FILE_NAME = "save.db";

    // Opens or creates <dataDir>/save.db. Always yields a usable store; see OpenResult for how.
    // An empty dataDir (no data directory could be found) gives a memory-only store.
    [[nodiscard]] static OpenResult Open(const std::filesystem::path& dataDir);
    // A store that saves nothing, for a session without a usable data directory; `reason`
    // (naming the directory) is logged once as a warning.
    [[nodiscard]] static OpenResult OpenMemoryOnly(std::string reason);

    ~KeyValueStore(); // flushes; a failure is logged
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    bool HasKey(std::string_view key) const;
    // A key holding the other kind of value reads as the default.
    std::int64_t GetInt(std::string_view key, std::int64_t defaultValue) const;
    std::string GetString(std::string_view key, std::string_view defaultValue) const;
    void SetInt(std::string_view key, std::int64_t value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll();
    // Every key with its value as it reads now (pending changes included), in key order.
    const StoredValues& Values() const { return values; }

    // Writes every pending change in one transaction. On failure nothing is written, the error is
    // logged, and the changes stay pending for the next flush. A store that cannot save this
    // session (see CanSave) fails every flush without logging again: opening said so once.
    [[nodiscard]] FlushResult Flush();

    bool HasPendingChanges() const;
    // True when there is no file behind the store: nothing will be saved this session.
    bool IsMemoryOnly() const;
    // False when memory-only or read-only: the values are there, but nothing is saved this session.
    bool CanSave() const;
    const std::filesystem::path& FilePath() const { return filePath; }

private:
    KeyValueStore(std::filesystem::path filePath, std::unique_ptr<SaveFile> file, StoredValues values,
                  std::string cannotSaveReason);
    const StoredValue* Find(std::string_view key) const;
    void Put(std::string_view key, StoredValue value);

    std::filesystem::path filePath;
    std::unique_ptr<SaveFile> file;
    std::string cannotSaveReason; // empty when the store can save
    StoredValues values;
    PendingChanges pending;
    bool pendingWipe = false;
};

enum class OpenOutcome {
    Opened,     // the file was read (or created) and backs the store
    MovedAside, // the file was not a readable store: it was moved to movedAsideTo, the store starts empty
    ReadOnly,   // the file was read but cannot be written (see error): its values are there, nothing is saved
    MemoryOnly, // no file backs the store (see error); an existing file was left untouched
};

struct [[nodiscard]] OpenResult {
    std::unique_ptr<KeyValueStore> store; // never null
    OpenOutcome outcome = OpenOutcome::Opened;
    std::filesystem::path file;
    std::filesystem::path movedAsideTo; // where an unreadable file went, if it could be moved
    std::string error;                  // empty when Opened

    bool Ok() const { return outcome == OpenOutcome::Opened; }
};

} // namespace lurch::engine::storage
