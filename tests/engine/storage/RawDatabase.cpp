/*
 * Runs SQL over its own SQLite connection, open from constructor to destructor. A failed call is
 * recorded as a non-fatal gtest failure carrying SQLite's message, so the test goes on. The
 * integer queries read the first column of the first row and return -1 when there is none.
 */
#include "tests/engine/storage/RawDatabase.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace lurch::engine::storage::test {

RawDatabase::RawDatabase(const std::filesystem::path& path) {
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    EXPECT_EQ(rc, SQLITE_OK) << "opening " << path << ": " << sqlite3_errmsg(db);
}

RawDatabase::~RawDatabase() {
    sqlite3_close_v2(db);
}

void RawDatabase::Exec(const std::string& sql) {
    char* message = nullptr;
    int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message);
    EXPECT_EQ(rc, SQLITE_OK) << sql << ": " << (message != nullptr ? message : "");
    // sqlite3_exec allocates the message, so it is freed here; freeing null does nothing.
    sqlite3_free(message);
}

std::int64_t RawDatabase::QueryInt(const std::string& sql) {
    sqlite3_stmt* statement = nullptr;
    std::int64_t value = -1;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
        value = sqlite3_column_int64(statement, 0);
    } else {
        ADD_FAILURE() << sql << ": " << sqlite3_errmsg(db);
    }
    sqlite3_finalize(statement);
    return value;
}

std::int64_t RawDatabase::CountKey(const std::string& key) {
    sqlite3_stmt* statement = nullptr;
    std::int64_t value = -1;
    // The key is bound with its explicit length, so a zero byte inside it does not cut it short.
    if (sqlite3_prepare_v2(db, "SELECT count(*) FROM entries WHERE key = ?1", -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_bind_text(statement, 1, key.data(), int(key.size()), SQLITE_TRANSIENT) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
        value = sqlite3_column_int64(statement, 0);
    } else {
        ADD_FAILURE() << "counting key " << key << ": " << sqlite3_errmsg(db);
    }
    // Finalizing null is harmless, so this also covers a failed prepare.
    sqlite3_finalize(statement);
    return value;
}

} // namespace lurch::engine::storage::test
