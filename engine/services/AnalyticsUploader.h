#pragma once
// Sends the unsent part of the analytics outbox to a collector on a worker thread: one HTTP(S)
// POST per batch, body {"events":[<line>,...]}, any 2xx answer counts as delivered and moves the
// offset on. An unreachable collector, a non-2xx answer, garbage, or no answer within the
// deadline leaves the offset and tries again later, waiting twice as long each time (from
// `firstRetry` up to `lastRetry`). Nothing here blocks the caller: Request only wakes the worker,
// and destruction cuts a running exchange and waits at most a moment for it. What happened is
// logged on the thread that calls Poll.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "engine/services/RemoteSettingsUrl.h"

namespace lurch::engine::services {

struct AnalyticsUploadSettings {
    RemoteSettingsUrl url;
    std::filesystem::path directory; // the outbox directory
    // The whole exchange: connecting, sending, the answer's head.
    std::chrono::milliseconds deadline{10000};
    std::chrono::milliseconds firstRetry{2000};
    std::chrono::milliseconds lastRetry{std::chrono::minutes(5)};
    // On quitting, a running exchange has this long to finish before it is cut.
    std::chrono::milliseconds quitGrace{300};
    std::size_t maxBatchEvents = 500;
    std::size_t maxBatchBytes = 256 * 1024;
};

struct AnalyticsUploadStatus {
    int attempts = 0; // batches posted
    int failures = 0; // sends that stopped short: no answer, not 2xx, the outbox busy elsewhere
    std::uint64_t eventsSent = 0;
    std::uint64_t linesSkipped = 0;
    std::string lastProblem;
    bool busy = false;           // an attempt runs or is due now
    bool waitingToRetry = false; // after a failure, until the next try
};

class AnalyticsUploader {
public:
    explicit AnalyticsUploader(AnalyticsUploadSettings settings);
    ~AnalyticsUploader();
    AnalyticsUploader(const AnalyticsUploader&) = delete;
    AnalyticsUploader& operator=(const AnalyticsUploader&) = delete;

    // Asks for a send as soon as no retry wait is running.
    void Request();
    AnalyticsUploadStatus Status() const;
    // Writes to the log what the worker has to say.
    void Poll();

private:
    struct Shared;
    static void Work(std::shared_ptr<Shared> shared);

    std::shared_ptr<Shared> shared;
    std::thread worker;
};

} // namespace lurch::engine::services
