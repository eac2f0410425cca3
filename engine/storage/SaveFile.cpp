#include "engine/storage/SaveFile.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"

#include <cctype>
#include <chrono>
#include <thread>
#include <cerrno>
#include <cstring>
#include <sqlite3.h>
#include <unistd.h>

namespace lurch::engine::storage {
namespace {

namespace fs = std::filesystem;
using core::Format;
using core::Log;

using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

// Run inside the opening transaction; IF NOT EXISTS keeps a second creator harmless.
constexpr const char* CREATE_SCHEMA = "CREATE TABLE IF NOT EXISTS entries (key TEXT NOT NULL PRIMARY KEY,"
                                      " kind INTEGER NOT NULL, value NOT NULL);"
                                      "PRAGMA user_version = 1;";
constexpr const char* SELECT_ALL = "SELECT key, kind, value FROM entries";
constexpr const char* UPSERT = "INSERT INTO entries (key, kind, value) VALUES (?1, ?2, ?3)"
                               " ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
constexpr const char* DELETE_ONE = "DELETE FROM entries WHERE key = ?1";
constexpr const char* DELETE_ALL = "DELETE FROM entries";
static_assert(SaveFile::SCHEMA_VERSION == 1, "CREATE_SCHEMA writes user_version 1");

std::string Message(sqlite3* db, int rc) {
    const char* text = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    return Format("{0} (SQLite code {1})", text, rc);
}

// Content problems; anything else (locks, permissions, I/O) says nothing about the bytes.
bool IsDamage(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

Statement Prepare(sqlite3* db, const char* sql, int& rc) {
    sqlite3_stmt* raw = nullptr;
    rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    return Statement(raw, &sqlite3_finalize);
}

// Runs a single-row query of one integer or text column; rc is SQLite's result.
bool QueryInt(sqlite3* db, const char* sql, std::int64_t& out, int& rc) {
    Statement statement = Prepare(db, sql, rc);
    if (rc != SQLITE_OK) return false;
    rc = sqlite3_step(statement.get());
    if (rc != SQLITE_ROW) return false;
    out = sqlite3_column_int64(statement.get(), 0);
    rc = SQLITE_OK;
    return true;
}

bool QueryText(sqlite3* db, const char* sql, std::string& out, int& rc) {
    Statement statement = Prepare(db, sql, rc);
    if (rc != SQLITE_OK) return false;
    rc = sqlite3_step(statement.get());
    if (rc != SQLITE_ROW) return false;
    const unsigned char* text = sqlite3_column_text(statement.get(), 0);
    out.assign(text != nullptr ? reinterpret_cast<const char*>(text) : "", size_t(sqlite3_column_bytes(statement.get(), 0)));
    rc = SQLITE_OK;
    return true;
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    const unsigned char* text = sqlite3_column_text(statement, column);
    if (text == nullptr) return {};
    return std::string(reinterpret_cast<const char*>(text), size_t(sqlite3_column_bytes(statement, column)));
}

// A row that does not hold a known kind with the matching SQLite type is skipped, not guessed at.
std::optional<StoredValue> ReadRow(sqlite3_stmt* row) {
    std::int64_t kind = sqlite3_column_int64(row, 1);
    int type = sqlite3_column_type(row, 2);
    if (sqlite3_column_type(row, 1) != SQLITE_INTEGER) return std::nullopt;
    if (kind == int(ValueKind::Int) && type == SQLITE_INTEGER)
        return StoredValue{ValueKind::Int, sqlite3_column_int64(row, 2), {}};
    if (kind == int(ValueKind::String) && type == SQLITE_TEXT)
        return StoredValue{ValueKind::String, 0, ColumnText(row, 2)};
    return std::nullopt;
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

// The switch needs the file to itself and, unlike a transaction, does not wait for another
// copy of the game that holds it for a moment: it is retried for as long as opening may wait.
bool SwitchToWal(sqlite3* db, std::string& mode, int& rc) {
    constexpr int STEP_MS = 10;
    for (int waited = 0;; waited += STEP_MS) {
        if (QueryText(db, "PRAGMA journal_mode = WAL", mode, rc)) return mode == "wal";
        if ((rc & 0xff) != SQLITE_BUSY || waited >= SaveFile::OPEN_BUSY_TIMEOUT_MS) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(STEP_MS));
    }
}

// Why an existing save cannot be written here, or nothing when it can (or does not exist).
std::optional<std::string> WhyUnwritable(const fs::path& path) {
    if (!Exists(path)) return std::nullopt;
    fs::path dir = path.parent_path();
    if (dir.empty()) dir = ".";
    if (::access(dir.c_str(), W_OK) != 0) {
        const int err = errno;
        return Format("the directory {0} is not writable ({1})", dir.string(), std::strerror(err));
    }
    if (::access(path.c_str(), W_OK) != 0) {
        const int err = errno;
        return Format("the file is not writable ({0})", std::strerror(err));
    }
    return std::nullopt;
}

// A file: URI for SQLite, every byte outside the unreserved set escaped.
std::string FileUri(const fs::path& path) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (unsigned char c : path.string()) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
            uri += char(c);
        } else {
            uri += '%';
            uri += HEX[c >> 4];
            uri += HEX[c & 15];
        }
    }
    return uri;
}

} // namespace

SaveFile::SaveFile(fs::path path_, sqlite3* db_) : path(std::move(path_)), db(db_) {}

SaveFile::~SaveFile() {
    sqlite3_close_v2(db);
}

bool SaveFile::IsReadOnly() const {
    return sqlite3_db_readonly(db, "main") == 1;
}

SaveFile::Opened SaveFile::Open(const fs::path& path) {
    Opened out = OpenAs(path, Mode::ReadWrite);
    if (out.problem != Problem::Unavailable) return out;
    std::optional<std::string> why = WhyUnwritable(path);
    if (!why) return out;
    // Writing is impossible here, but the player's progress can still be shown.
    for (Mode mode : {Mode::ReadOnly, Mode::Immutable}) {
        // Reading around a journal would show an older state than the one last saved.
        if (mode == Mode::Immutable && Exists(WithSuffix(path, "-wal"))) break;
        Opened readOnly = OpenAs(path, mode);
        if (readOnly.problem == Problem::None) {
            readOnly.reason = *why;
            return readOnly;
        }
        if (readOnly.problem != Problem::Unavailable) return readOnly; // the content decides
    }
    out.reason += "; " + *why;
    return out;
}

SaveFile::Opened SaveFile::OpenAs(const fs::path& path, Mode mode) {
    Opened out;
    sqlite3* db = nullptr;
    const std::string name = mode == Mode::Immutable ? FileUri(path) + "?mode=ro&immutable=1" : path.string();
    const int flags = mode == Mode::ReadWrite   ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE
                      : mode == Mode::ReadOnly ? SQLITE_OPEN_READONLY
                                               : SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
    int rc = sqlite3_open_v2(name.c_str(), &db, flags, nullptr);
    auto fail = [&](Problem problem, std::string reason) {
        sqlite3_close_v2(db); // rolls back an open transaction
        out.problem = problem;
        out.reason = std::move(reason);
        out.values.clear();
        return std::move(out);
    };
    auto failSqlite = [&](int code, std::string_view what) {
        return fail(IsDamage(code) ? Problem::Unreadable : Problem::Unavailable,
                    Format("{0}: {1}", what, Message(db, code)));
    };
    if (rc != SQLITE_OK) return failSqlite(rc, "cannot open");

    sqlite3_extended_result_codes(db, 1);
    // Until the file proves to be ours, closing must not checkpoint a -wal into it.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_timeout(db, OPEN_BUSY_TIMEOUT_MS);
    // SQLite opens a write-protected file read-only on its own.
    const bool readOnly = sqlite3_db_readonly(db, "main") == 1;
    if (readOnly && mode == Mode::ReadWrite) out.reason = "the file is write-protected";

    // From the first read to the schema's creation one lock is held: another copy of the game
    // opening the same file meanwhile waits, instead of seeing it half made.
    if ((rc = sqlite3_exec(db, readOnly ? "BEGIN" : "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr)) != SQLITE_OK)
        return failSqlite(rc, "cannot lock the file");

    std::int64_t version = 0;
    std::int64_t objects = 0;
    if (!QueryInt(db, "PRAGMA user_version", version, rc)) return failSqlite(rc, "cannot read the header");
    if (!QueryInt(db, "SELECT count(*) FROM sqlite_schema", objects, rc)) return failSqlite(rc, "cannot read the schema");

    const bool fresh = version == 0 && objects == 0;
    if (version > SCHEMA_VERSION) {
        return fail(Problem::Newer, Format("it has schema version {0}; this build reads up to {1}", version,
                                           SCHEMA_VERSION));
    }
    if (!fresh && version != SCHEMA_VERSION) {
        return fail(Problem::Unreadable,
                    Format("it is a SQLite database of another kind (schema version {0}, {1} schema objects)", version,
                           objects));
    }

    if (!fresh) {
        std::string check;
        if (!QueryText(db, "PRAGMA quick_check", check, rc)) return failSqlite(rc, "integrity check failed");
        if (check != "ok") return fail(Problem::Unreadable, Format("integrity check failed: {0}", check));

        Statement rows = Prepare(db, SELECT_ALL, rc);
        if (rc != SQLITE_OK) {
            // A missing table or column is the same as a foreign schema.
            bool foreign = (rc & 0xff) == SQLITE_ERROR;
            return fail(foreign || IsDamage(rc) ? Problem::Unreadable : Problem::Unavailable,
                        Format("no usable entries table: {0}", Message(db, rc)));
        }
        while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
            std::string key = ColumnText(rows.get(), 0);
            if (std::optional<StoredValue> value = ReadRow(rows.get())) {
                out.values.insert_or_assign(std::move(key), std::move(*value));
            } else {
                Log::Error(Format("Save file {0}: entry \"{1}\" has kind {2} with a value of SQLite type {3}; "
                                  "ignored and left in the file",
                                  path.string(), key, ColumnText(rows.get(), 1), sqlite3_column_type(rows.get(), 2)));
            }
        }
        if (rc != SQLITE_DONE) return failSqlite(rc, "cannot read the entries");
    } else if (!readOnly && (rc = sqlite3_exec(db, CREATE_SCHEMA, nullptr, nullptr, nullptr)) != SQLITE_OK) {
        return fail(Problem::Unavailable, Format("cannot create the store: {0}", Message(db, rc)));
    }
    if ((rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr)) != SQLITE_OK)
        return failSqlite(rc, fresh && !readOnly ? "cannot create the store" : "cannot finish reading");

    // From here on the file is ours.
    if (!readOnly) {
        std::string journal;
        if (!SwitchToWal(db, journal, rc)) {
            Log::Warning(Format("Save file {0}: cannot switch to WAL journaling ({1}); saving still works, more slowly",
                                path.string(), rc != SQLITE_OK ? Message(db, rc) : "mode is " + journal));
        }
        // WAL with NORMAL keeps every commit across a crash of the game; only a power cut can lose the last one.
        if ((rc = sqlite3_exec(db, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr)) != SQLITE_OK)
            return failSqlite(rc, "cannot set synchronous mode");
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    }
    sqlite3_busy_timeout(db, BUSY_TIMEOUT_MS);

    out.file.reset(new SaveFile(path, db));
    return out;
}

std::optional<std::string> SaveFile::Write(bool wipeFirst, const PendingChanges& changes) {
    int rc = SQLITE_OK;
    Statement upsert = Prepare(db, UPSERT, rc);
    if (rc != SQLITE_OK) return Message(db, rc);
    Statement erase = Prepare(db, DELETE_ONE, rc);
    if (rc != SQLITE_OK) return Message(db, rc);

    auto abort = [&](int code) -> std::optional<std::string> {
        std::string reason = Message(db, code);
        if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return reason;
    };

    if ((rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr)) != SQLITE_OK) return abort(rc);
    if (wipeFirst && (rc = sqlite3_exec(db, DELETE_ALL, nullptr, nullptr, nullptr)) != SQLITE_OK) return abort(rc);

    for (const auto& [key, value] : changes) {
        sqlite3_stmt* statement = value ? upsert.get() : erase.get();
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        rc = sqlite3_bind_text(statement, 1, key.data(), int(key.size()), SQLITE_STATIC);
        if (rc == SQLITE_OK && value) {
            rc = sqlite3_bind_int(statement, 2, int(value->kind));
            if (rc == SQLITE_OK) {
                rc = value->kind == ValueKind::Int
                         ? sqlite3_bind_int64(statement, 3, value->integer)
                         : sqlite3_bind_text64(statement, 3, value->text.data(), value->text.size(), SQLITE_STATIC,
                                               SQLITE_UTF8);
            }
        }
        if (rc == SQLITE_OK) rc = sqlite3_step(statement);
        if (rc != SQLITE_DONE) return abort(rc == SQLITE_OK ? SQLITE_ERROR : rc);
    }
    upsert.reset();
    erase.reset();

    if ((rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr)) != SQLITE_OK) return abort(rc);
    return std::nullopt;
}

} // namespace lurch::engine::storage
