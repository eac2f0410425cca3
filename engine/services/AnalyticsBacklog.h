#pragma once
// The reading end of the analytics outbox: which events have not reached the collector yet.
// `events.offset` holds how many bytes of `events.jsonl` were delivered; it is replaced whole
// (written beside it, then renamed), so a crash leaves the old count or the new one. Lines that
// are not events (a line torn by a crash, garbage) are stepped over; a last line without its
// line break is left for later. `send.lock` keeps two programs on the same data directory from
// sending the same lines. Any thread; holds no open files between calls.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace lurch::engine::services {

class AnalyticsBacklog {
public:
    static constexpr const char* OFFSET_FILE = "events.offset";
    static constexpr const char* LOCK_FILE = "send.lock";
    // Longer lines are not events the client wrote.
    static constexpr std::size_t MAX_LINE_BYTES = 64 * 1024;

    struct Batch {
        std::vector<std::string> events; // whole lines, without their breaks
        std::uint64_t from = 0;          // where reading began
        std::uint64_t end = 0;           // just after the last line taken or stepped over
        std::size_t skipped = 0;         // lines stepped over
        bool restarted = false;          // the file was shorter than the offset: read from its start
    };

    // Held while one program sends; the other tries again later.
    class SendLock {
    public:
        explicit SendLock(const std::filesystem::path& directory);
        ~SendLock();
        SendLock(const SendLock&) = delete;
        SendLock& operator=(const SendLock&) = delete;
        bool Held() const { return held; }

    private:
        int fd = -1;
        bool held = false;
    };

    explicit AnalyticsBacklog(std::filesystem::path directory);

    // 0 when there is no offset file yet; a damaged one also reads as 0, with `note` saying so
    // (sending again beats losing events).
    std::uint64_t ReadOffset(std::string& note) const;
    [[nodiscard]] bool WriteOffset(std::uint64_t offset, std::string& error) const;
    // Up to `maxEvents` events and about `maxBytes` of them from `offset` on (at least one
    // event when there is one).
    Batch Read(std::uint64_t offset, std::size_t maxEvents, std::size_t maxBytes) const;

private:
    std::filesystem::path directory;
};

} // namespace lurch::engine::services
