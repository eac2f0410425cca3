#pragma once
// Makes a file or directory unwritable for this process while it lives. Permission bits do not
// stop root, so as root the immutable attribute is used instead; where neither is possible,
// Active() is false and Why() says so, for a GTEST_SKIP.
#include <filesystem>
#include <string>

namespace lurch::engine::storage::test {

class Unwritable {
public:
    explicit Unwritable(std::filesystem::path path);
    ~Unwritable();
    Unwritable(const Unwritable&) = delete;
    Unwritable& operator=(const Unwritable&) = delete;

    bool Active() const { return how != How::None; }
    const std::string& Why() const { return why; }
    // Gives write access back early (the destructor then does nothing).
    void Restore();

private:
    enum class How { None, Permissions, Immutable };

    std::filesystem::path path;
    How how = How::None;
    std::filesystem::perms oldPerms{};
    std::string why;
};

} // namespace lurch::engine::storage::test
