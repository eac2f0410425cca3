#include "engine/storage/SaveFile.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"

#include <sqlite3.h>

namespace lurch::engine::storage {
namespace {

namespace fs = std::filesystem;
using core::Format;
using core::Log;

using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

constexpr const char* CREATE_SCHEMA = "BEGIN IMMEDIATE;"
                                      "CREATE TABLE entries (key TEXT NOT NULL PRIMARY KEY,"
                                      " kind INTEGER NOT NULL, value NOT NULL);"
                                      "PRAGMA user_version = 1;"
                                      "COMMIT;";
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

} // namespace

SaveFile::SaveFile(fs::path path_, sqlite3* db_) : path(std::move(path_)), db(db_) {}

SaveFile::~SaveFile() {
    sqlite3_close_v2(db);
}

bool SaveFile::IsReadOnly() const {
    return sqlite3_db_readonly(db, "main") == 1;
}

SaveFile::Opened SaveFile::Open(const fs::path& path) {
    Opened out;
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    auto fail = [&](Problem problem, std::string reason) {
        sqlite3_close_v2(db);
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
    sqlite3_busy_timeout(db, BUSY_TIMEOUT_MS);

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
    }

    // From here on the file is ours.
    std::string mode;
    if (!QueryText(db, "PRAGMA journal_mode = WAL", mode, rc) || mode != "wal") {
        Log::Warning(Format("Save file {0}: cannot switch to WAL journaling ({1}); saving still works, more slowly",
                            path.string(), rc != SQLITE_OK ? Message(db, rc) : "mode is " + mode));
    }
    // WAL with NORMAL keeps every commit across a crash of the game; only a power cut can lose the last one.
    if ((rc = sqlite3_exec(db, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr)) != SQLITE_OK)
        return failSqlite(rc, "cannot set synchronous mode");

    if (fresh) {
        rc = sqlite3_exec(db, CREATE_SCHEMA, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            std::string reason = Message(db, rc);
            if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            return fail(Problem::Unavailable, Format("cannot create the store: {0}", reason));
        }
    }
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);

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
