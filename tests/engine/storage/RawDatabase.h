#pragma once
// A second, plain SQLite connection for tests: builds foreign files, plants faults and looks at
// what really reached the disk, behind the store's back.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

struct sqlite3;

namespace lurch::engine::storage::test {

class RawDatabase {
public:
    explicit RawDatabase(const std::filesystem::path& path);
    ~RawDatabase();
    RawDatabase(const RawDatabase&) = delete;
    RawDatabase& operator=(const RawDatabase&) = delete;

    // Fails the running test on an SQL error.
    void Exec(const std::string& sql);
    std::int64_t QueryInt(const std::string& sql);
    // Number of rows in the store's table with this key (bound, so any bytes are fine).
    std::int64_t CountKey(const std::string& key);

private:
    sqlite3* db = nullptr;
};

} // namespace lurch::engine::storage::test
