#pragma once
// A fresh directory under the system temp dir, removed with everything in it at scope end.
#include <filesystem>

namespace lurch::testing {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& Path() const { return path; }

private:
    std::filesystem::path path;
};

} // namespace lurch::testing
