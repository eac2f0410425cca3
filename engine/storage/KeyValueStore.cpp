/*
 * Keeps the whole save in memory and carries changes to the file in batches. Open turns each way
 * the file can fail into a store that still works, possibly one that cannot save. Reads are
 * answered from `values`; each write changes `values` and also records itself in `pending` or
 * `pendingWipe`. Flush passes those two to the SaveFile and clears them only after success, and
 * the destructor makes a last attempt.
 */
#include "engine/storage/KeyValueStore.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/storage/MoveAside.h"
#include "engine/storage/SaveFile.h"


namespace lurch::engine::storage {
namespace {

namespace fs = std::filesystem;
using core::Format;
using core::Log;

} // namespace

KeyValueStore::KeyValueStore(fs::path filePath_, std::unique_ptr<SaveFile> file_, StoredValues values_,
                             std::string cannotSaveReason_)
    : filePath(std::move(filePath_)), file(std::move(file_)), cannotSaveReason(std::move(cannotSaveReason_)),
      values(std::move(values_)) {}

OpenResult KeyValueStore::Open(const fs::path& dataDir) {
    OpenResult result;
    result.file = dataDir.empty() ? fs::path() : dataDir / FILE_NAME;
    // A copy of the text for the messages below, independent of `result`, which the lambda moves
    // from.
    const std::string path = result.file.string();

    // Every failure that leaves no file goes through here: it logs, then builds a store with a
    // null file. It moves `result` out, so a caller must return its value at once and not touch
    // `result` again. `error` is the full message, `reason` the short phrase that Flush later puts
    // in parentheses.
    auto memoryOnly = [&](std::string error, std::string reason) {
        Log::Error(error);
        result.outcome = OpenOutcome::MemoryOnly;
        result.error = std::move(error);
        result.store.reset(new KeyValueStore(result.file, nullptr, {}, std::move(reason)));
        return std::move(result);
    };

    // An empty directory would silently mean the working directory.
    if (dataDir.empty())
        return memoryOnly("No data directory for the save file; nothing will be saved this session",
                          "no data directory");

    SaveFile::Opened opened = SaveFile::Open(result.file);
    switch (opened.problem) {
    case SaveFile::Problem::None:
        break;
    case SaveFile::Problem::Newer:
        return memoryOnly(Format("Save file {0} was written by a newer version of the game ({1}); it is left "
                                 "untouched and nothing will be saved this session",
                                 path, opened.reason),
                          "it was written by a newer version");
    case SaveFile::Problem::Unavailable:
        return memoryOnly(Format("Cannot use save file {0} ({1}); it is left untouched and nothing will be saved "
                                 "this session",
                                 path, opened.reason),
                          opened.reason);
    case SaveFile::Problem::Unreadable: {
        MoveAsideResult moved = MoveAside(result.file);
        // Set before the check because the target can be known even when the move failed: the main
        // file may have moved while a companion did not.
        result.movedAsideTo = moved.target;
        // Stopping here also avoids creating a new save file next to leftover companions of the
        // old one.
        if (!moved.ok) {
            return memoryOnly(Format("Save file {0} is not a readable store ({1}) and could not be moved aside: "
                                     "{2}. Nothing was deleted; nothing will be saved this session",
                                     path, opened.reason, moved.error),
                              "it is unreadable and could not be moved aside");
        }
        // Built before the second Open, which replaces opened.reason. It is logged only once that
        // Open has succeeded; otherwise it becomes part of the memory-only message, so the event
        // is logged once.
        std::string error = Format("Save file {0} is not a readable store ({1}); moved it to {2} and started an "
                                   "empty store",
                                   path, opened.reason, moved.target.string());
        opened = SaveFile::Open(result.file);
        if (opened.problem != SaveFile::Problem::None) {
            return memoryOnly(Format("{0}, but cannot create the new file ({1}); nothing will be saved this "
                                     "session",
                                     error, opened.reason),
                              opened.reason);
        }
        Log::Error(error);
        result.outcome = OpenOutcome::MovedAside;
        result.error = std::move(error);
        break;
    }
    }

    std::string cannotSave;
    if (opened.file->IsReadOnly()) {
        // The fallback text guarantees a non-empty reason, and CanSave depends on that: an empty
        // one would make a read-only store count as writable.
        cannotSave = opened.reason.empty() ? "it is read-only" : opened.reason;
        result.error = Format("Save file {0} is read-only ({1}): the progress in it is shown, but nothing will be "
                              "saved this session",
                              path, cannotSave);
        Log::Warning(result.error);
        result.outcome = OpenOutcome::ReadOnly;
    }
    result.store.reset(new KeyValueStore(result.file, std::move(opened.file), std::move(opened.values),
                                         std::move(cannotSave)));
    return result;
}

OpenResult KeyValueStore::OpenMemoryOnly(std::string reason) {
    OpenResult result;
    result.outcome = OpenOutcome::MemoryOnly;
    // The message must be formatted before `reason` is moved into the store below.
    result.error = Format("{0}; playing on without saving this session", reason);
    Log::Warning(result.error);
    result.store.reset(new KeyValueStore({}, nullptr, {}, std::move(reason)));
    return result;
}

// Defined here, where SaveFile is a complete type, because the unique_ptr member has to delete it.
KeyValueStore::~KeyValueStore() {
    if (!HasPendingChanges() || !CanSave()) return; // a store that cannot save said so when it opened
    std::size_t count = pending.size() + (pendingWipe ? 1 : 0);
    // Flush has already logged the cause by then; this line adds that the changes are gone, as no
    // later flush can retry them.
    if (!Flush().ok) Log::Error(Format("Closed save file {0} with {1} unsaved changes lost", filePath.string(), count));
}

// The pointer leads into `values`, so use it before the next write or delete.
const StoredValue* KeyValueStore::Find(std::string_view key) const {
    auto found = values.find(key);
    return found == values.end() ? nullptr : &found->second;
}

bool KeyValueStore::HasKey(std::string_view key) const {
    return Find(key) != nullptr;
}

std::int64_t KeyValueStore::GetInt(std::string_view key, std::int64_t defaultValue) const {
    const StoredValue* value = Find(key);
    return value != nullptr && value->kind == ValueKind::Int ? value->integer : defaultValue;
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const StoredValue* value = Find(key);
    return value != nullptr && value->kind == ValueKind::String ? value->text : std::string(defaultValue);
}

void KeyValueStore::Put(std::string_view key, StoredValue value) {
    // This line copies and the next one moves, so the order matters. Setting the same key to 1 and
    // then to 2 leaves one pending entry holding 2, which counts as one change.
    pending.insert_or_assign(std::string(key), value);
    values.insert_or_assign(std::string(key), std::move(value));
}

void KeyValueStore::SetInt(std::string_view key, std::int64_t value) {
    Put(key, StoredValue{ValueKind::Int, value, {}});
}

void KeyValueStore::SetString(std::string_view key, std::string_view value) {
    Put(key, StoredValue{ValueKind::String, 0, std::string(value)});
}

void KeyValueStore::DeleteKey(std::string_view key) {
    if (auto found = values.find(key); found != values.end()) values.erase(found);
    // An empty optional marks a deletion. It is recorded even when the key is absent from
    // `values`, so deleting an unknown key still leaves a pending change.
    pending.insert_or_assign(std::string(key), std::nullopt);
}

void KeyValueStore::DeleteAll() {
    values.clear();
    // Earlier changes are pointless once everything is wiped; later ones collect on top of the
    // wipe. Setting a and b, calling DeleteAll and then setting c leaves the wipe plus c, a count
    // of 2.
    pending.clear();
    pendingWipe = true;
}

bool KeyValueStore::HasPendingChanges() const {
    return pendingWipe || !pending.empty();
}

bool KeyValueStore::IsMemoryOnly() const {
    return file == nullptr;
}

bool KeyValueStore::CanSave() const {
    // A read-only store has a file and a reason, a memory-only store has no file; either is enough
    // to rule out saving.
    return file != nullptr && cannotSaveReason.empty();
}

FlushResult KeyValueStore::Flush() {
    FlushResult result;
    // With nothing pending the result is a success with 0 written, even for a store that cannot
    // save.
    if (!HasPendingChanges()) return result;
    // Taken now because success clears `pending` before the number is reported.
    const std::size_t count = pending.size() + (pendingWipe ? 1 : 0);

    if (!CanSave()) {
        result.ok = false;
        result.error = Format("Cannot save {0}: the store {1} this session ({2}); {3} unsaved changes",
                              filePath.empty() ? "the game" : filePath.string(),
                              file ? "is read-only" : "runs in memory only", cannotSaveReason, count);
        return result;
    }
    // Write returns a message on failure and nothing on success. The early return leaves both
    // pending members as they were, so the next Flush sends the same changes again, together with
    // newer ones.
    if (std::optional<std::string> failure = file->Write(pendingWipe, pending)) {
        result.ok = false;
        result.error = Format("Cannot save {0}: {1}; {2} changes kept for the next save", filePath.string(), *failure,
                              count);
        Log::Error(result.error);
        return result;
    }
    pending.clear();
    pendingWipe = false;
    result.written = count;
    return result;
}

} // namespace lurch::engine::storage
