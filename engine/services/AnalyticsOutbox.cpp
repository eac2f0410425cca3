/*
 * Keeps event lines in a file through bare POSIX calls, so that one line goes down as one write.
 * Open has to succeed before Append is used, and the descriptor then stays open until destruction.
 * Before each write Append asks EndsInsideALine whether the file stops in mid-line and, if so,
 * puts a break in front of the new text.
 */
#include "engine/services/AnalyticsOutbox.h"

#include <cerrno>
#include <cstring>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lurch::engine::services {
namespace fs = std::filesystem;

AnalyticsOutbox::AnalyticsOutbox(fs::path dir) : directory(std::move(dir)) {}

AnalyticsOutbox::~AnalyticsOutbox() {
    if (fd >= 0) ::close(fd);
}

bool AnalyticsOutbox::Open(std::string& error) {
    if (fd >= 0) return true;
    std::error_code ec;
    fs::create_directories(directory, ec);
    if (ec) {
        error = "cannot create " + directory.string() + ": " + ec.message();
        return false;
    }
    const fs::path file = EventsFile();
    // Readable too: Append looks at the last byte.
    fd = ::open(file.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot open " + file.string() + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

bool AnalyticsOutbox::EndsInsideALine() const {
    struct stat info {};
    // An empty file has no torn line, and a failed look counts as none: Append then goes ahead
    // without the extra break.
    if (::fstat(fd, &info) != 0 || info.st_size == 0) return false;
    char last = '\n';
    return ::pread(fd, &last, 1, info.st_size - 1) == 1 && last != '\n';
}

bool AnalyticsOutbox::Append(std::string_view line, std::string& error) {
    if (fd < 0) {
        error = "the outbox " + EventsFile().string() + " is not open";
        return false;
    }
    std::string whole;
    // Room for up to two breaks: one closing a torn line, one ending this one.
    whole.reserve(line.size() + 2);
    if (EndsInsideALine()) whole += '\n';
    whole.append(line);
    whole += '\n';
    ssize_t written;
    do {
        // EINTR means that nothing was written, so repeating cannot double the line.
        written = ::write(fd, whole.data(), whole.size());
    } while (written < 0 && errno == EINTR);
    if (written == ssize_t(whole.size())) return true;
    // A short write (a full disk) leaves a piece that the next line's break closes off.
    error = "cannot append to " + EventsFile().string() + ": " +
            (written < 0 ? std::strerror(errno) : std::string("the disk took only part of the line"));
    return false;
}

} // namespace lurch::engine::services
