#pragma once
// The program's analytics client. Every reported event is appended at once to the outbox in the
// data directory (`analytics/events.jsonl`, AnalyticsOutbox); SendBuffer asks the uploader to
// post what the collector has not had yet (AnalyticsUploader), and leftovers of earlier runs go
// when it starts. Without a collector URL the events only stay in the file. Main thread; the
// uploader's news is logged from a PumpEvents hook of the runtime.
//
//   AnalyticsClient analytics(&runtime, {url, dataDir / AnalyticsOutbox::DIRECTORY});
//   analytics.ReportEvent("match_start", {{"skin", skin}, {"level_id", levelId}});
//   analytics.SendBuffer();
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/services/Analytics.h"
#include "engine/services/AnalyticsOutbox.h"
#include "engine/services/AnalyticsUploader.h"

namespace lurch::engine::core {
class Runtime;
}

namespace lurch::engine::services {

struct AnalyticsClientSettings {
    std::string url;                 // the collector; empty: events stay in the outbox
    std::filesystem::path directory; // the outbox directory
    // Left as they are, the uploader's defaults; tests shorten them.
    std::optional<AnalyticsUploadSettings> upload;
};

class AnalyticsClient final : public Analytics {
public:
    // `runtime` may be null: then Poll is the caller's.
    AnalyticsClient(core::Runtime* runtime, AnalyticsClientSettings settings);
    ~AnalyticsClient() override;

    void ReportEvent(std::string_view name, const AnalyticsParams& params) override;
    void SendBuffer() override;

    // Whether events reach a collector (a usable URL was given).
    bool Sends() const { return uploader != nullptr; }
    // Empty without a collector.
    std::optional<AnalyticsUploadStatus> Status() const;
    void Poll();
    const AnalyticsOutbox& Outbox() const { return outbox; }

private:
    core::Runtime* runtime;
    AnalyticsOutbox outbox;
    std::unique_ptr<AnalyticsUploader> uploader;
    std::chrono::steady_clock::time_point started;
    int hookId = 0;
    bool warnedUnwritable = false;
};

} // namespace lurch::engine::services
