/*
 * Takes write access away from one path and later gives it back. The effective user decides how:
 * ordinary users lose the write permission bits, root gets the immutable attribute. The method
 * that worked is remembered, and restoring undoes just that one.
 */
#include "tests/engine/storage/Unwritable.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace lurch::engine::storage::test {
namespace {

namespace fs = std::filesystem;

// Sets or clears FS_IMMUTABLE_FL; returns 0 or errno.
int SetImmutable(const fs::path& path, bool on) {
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return errno;
    int flags = 0;
    int err = 0;
    if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) != 0) {
        // Saved at once, because close may overwrite errno.
        err = errno;
    } else {
        // Changing one bit of the flags just read keeps the file's other attributes.
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        if (::ioctl(fd, FS_IOC_SETFLAGS, &flags) != 0) err = errno;
    }
    ::close(fd);
    return err;
}

} // namespace

Unwritable::Unwritable(fs::path path_) : path(std::move(path_)) {
    if (::geteuid() != 0) {
        // Read before the change, so restoring brings back the exact old bits.
        oldPerms = fs::status(path).permissions();
        fs::permissions(path, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove);
        how = How::Permissions;
        return;
    }
    if (int err = SetImmutable(path, true); err != 0) {
        why = "running as root, which ignores permissions, and the immutable attribute is not available here (" +
              std::string(std::strerror(err)) + ")";
        return;
    }
    how = How::Immutable;
}

Unwritable::~Unwritable() {
    Restore();
}

void Unwritable::Restore() {
    if (how == How::Permissions) fs::permissions(path, oldPerms, fs::perm_options::replace);
    if (how == How::Immutable) SetImmutable(path, false);
    // Makes a second call, such as the destructor's, do nothing.
    how = How::None;
}

} // namespace lurch::engine::storage::test
