/*
 * Reads undelivered events from the outbox file and keeps the count of delivered bytes. A sender
 * takes SendLock, gets its start from ReadOffset, collects a batch with Read, and passes the
 * batch's end to WriteOffset once it is delivered. Offsets are byte positions in the events file,
 * so they must fall just after a line break.
 */
#include "engine/services/AnalyticsBacklog.h"

#include <charconv>
#include <fstream>
#include <sstream>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "engine/services/AnalyticsEventLine.h"
#include "engine/services/AnalyticsOutbox.h"

namespace lurch::engine::services {
namespace fs = std::filesystem;

// Does not wait: if another holder has the lock, held stays false while the descriptor remains
// open until the destructor.
AnalyticsBacklog::SendLock::SendLock(const fs::path& dir) {
    fd = ::open((dir / LOCK_FILE).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    held = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
}

AnalyticsBacklog::SendLock::~SendLock() {
    if (fd >= 0) ::close(fd); // closing lets go of the lock
}

AnalyticsBacklog::AnalyticsBacklog(fs::path dir) : directory(std::move(dir)) {}

std::uint64_t AnalyticsBacklog::ReadOffset(std::string& note) const {
    const fs::path file = directory / OFFSET_FILE;
    std::ifstream in(file, std::ios::binary);
    if (!in) return 0;
    std::ostringstream content;
    content << in.rdbuf();
    std::string text = content.str();
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    std::uint64_t offset = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), offset);
    // The whole text must be digits: "12x" parses as 12 but stops before the end, so it counts as
    // damaged.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        note = file.string() + " does not hold a byte count; every event in the outbox is sent again";
        return 0;
    }
    return offset;
}

bool AnalyticsBacklog::WriteOffset(std::uint64_t offset, std::string& error) const {
    const fs::path file = directory / OFFSET_FILE;
    // Per process, so two programs never write the same temporary file.
    fs::path temporary = file;
    temporary += "." + std::to_string(::getpid()) + ".tmp";
    {
        // The inner scope closes the stream before the rename.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out || !(out << offset << '\n') || !out.flush()) {
            error = "cannot write " + temporary.string();
            return false;
        }
    }
    std::error_code ec;
    fs::rename(temporary, file, ec);
    if (ec) {
        // The message is built first because remove overwrites ec.
        error = "cannot replace " + file.string() + ": " + ec.message();
        fs::remove(temporary, ec);
        return false;
    }
    return true;
}

AnalyticsBacklog::Batch AnalyticsBacklog::Read(std::uint64_t offset, std::size_t maxEvents, std::size_t maxBytes) const {
    Batch batch;
    const fs::path file = directory / AnalyticsOutbox::EVENTS_FILE;
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(file, ec);
    if (ec) {
        batch.from = batch.end = offset;
        return batch;
    }
    // An offset equal to the size is normal and just means nothing new.
    if (offset > size) {
        batch.restarted = true;
        offset = 0;
    }
    batch.from = batch.end = offset;
    std::ifstream in(file, std::ios::binary);
    if (!in || !in.seekg(std::streamoff(offset))) return batch;

    std::streambuf& source = *in.rdbuf();
    std::string line;
    bool overlong = false;
    std::size_t bytes = 0;
    std::uint64_t position = offset;
    for (int c = source.sbumpc(); c != std::char_traits<char>::eof(); c = source.sbumpc()) {
        ++position;
        if (c != '\n') {
            // Bytes past the limit are counted in position but not stored, so a huge line cannot
            // grow memory.
            if (line.size() < MAX_LINE_BYTES) line.push_back(char(c));
            else overlong = true;
            continue;
        }
        const std::string_view event = overlong ? std::string_view() : AnalyticsEventLine::Recover(line);
        // Leaves before batch.end moves, so this line is read again next time. With maxBytes 100
        // and 60 bytes taken, a 50-byte event waits; as the first event it would be taken at any
        // size.
        if (!event.empty() && !batch.events.empty() && bytes + event.size() > maxBytes) break;
        if (!event.empty()) {
            batch.events.emplace_back(event);
            // The extra byte allows for a line break per event.
            bytes += event.size() + 1;
        } else if (overlong || line.find_first_not_of(" \t\r") != std::string::npos) {
            ++batch.skipped;
        }
        // Moves only after a complete line, which is what keeps an unfinished last line out of the
        // delivered range.
        batch.end = position;
        line.clear();
        overlong = false;
        if (batch.events.size() >= maxEvents || bytes >= maxBytes) break;
    }
    return batch;
}

} // namespace lurch::engine::services
