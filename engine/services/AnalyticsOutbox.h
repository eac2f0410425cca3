#pragma once
// The writing end of the analytics outbox: `events.jsonl` in the outbox directory, one event per
// line, appended at once. Each line goes down in a single write to a file opened for appending,
// so two programs on the same data directory never mix their lines, and a crash loses at most
// the line being written. A line a crash tore off is closed with a line break before the next
// one is appended, so the reader can skip it. Main thread (or one thread per outbox).
#include <filesystem>
#include <string>
#include <string_view>

namespace lurch::engine::services {

class AnalyticsOutbox {
public:
    static constexpr const char* DIRECTORY = "analytics"; // inside the data directory
    static constexpr const char* EVENTS_FILE = "events.jsonl";

    explicit AnalyticsOutbox(std::filesystem::path directory);
    ~AnalyticsOutbox();
    AnalyticsOutbox(const AnalyticsOutbox&) = delete;
    AnalyticsOutbox& operator=(const AnalyticsOutbox&) = delete;

    // Makes the directory and opens the file; false with `error` naming what failed.
    [[nodiscard]] bool Open(std::string& error);
    bool IsOpen() const { return fd >= 0; }
    // `line` without its line break; false with `error` when it could not be written whole.
    [[nodiscard]] bool Append(std::string_view line, std::string& error);

    const std::filesystem::path& Directory() const { return directory; }
    std::filesystem::path EventsFile() const { return directory / EVENTS_FILE; }

private:
    bool EndsInsideALine() const;

    std::filesystem::path directory;
    int fd = -1;
};

} // namespace lurch::engine::services
