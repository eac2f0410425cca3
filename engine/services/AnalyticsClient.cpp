/*
 * Connects event reporting to the outbox file and, when a collector URL parses, to an uploader for
 * the same directory. ReportEvent only writes to the outbox; SendBuffer and the constructor
 * request uploads, and Poll passes the runtime's frame tick on to the uploader. A null uploader
 * means events stay local.
 */
#include "engine/services/AnalyticsClient.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/services/AnalyticsEventLine.h"

namespace lurch::engine::services {
using core::Log;

AnalyticsClient::AnalyticsClient(core::Runtime* owner, AnalyticsClientSettings settings)
    : runtime(owner), outbox(settings.directory), started(std::chrono::steady_clock::now()) {
    std::string error;
    if (!outbox.Open(error)) {
        Log::Error("Analytics: " + error + "; events of this run are not kept");
        // Also silences the warning in ReportEvent, as the cause has been logged here.
        warnedUnwritable = true;
    }
    if (!settings.url.empty()) {
        AnalyticsUploadSettings upload = settings.upload.value_or(AnalyticsUploadSettings{});
        // Overrides any directory in the given upload settings, so the uploader reads where the
        // outbox writes.
        upload.directory = settings.directory;
        if (RemoteSettingsUrl::Parse(settings.url, upload.url, error)) {
            uploader = std::make_unique<AnalyticsUploader>(std::move(upload));
            uploader->Request(); // what earlier runs left
        } else {
            Log::Error("Analytics collector URL " + error + "; events stay in " + outbox.EventsFile().string());
        }
    }
    if (runtime) hookId = runtime->AddStageHook(core::FrameStage::PumpEvents, [this] { Poll(); });
}

AnalyticsClient::~AnalyticsClient() {
    // The hook captures this and polls the uploader, so it has to go before the uploader does.
    if (runtime && hookId) runtime->RemoveStageHook(hookId);
    uploader.reset();
}

void AnalyticsClient::ReportEvent(std::string_view name, const AnalyticsParams& params) {
    if (name.empty()) {
        Log::Error("Analytics: an event without a name is not reported");
        return;
    }
    // A steady clock keeps event times from jumping when the system time is changed.
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::string error;
    if (outbox.Append(AnalyticsEventLine::Write(name, params, seconds), error)) return;
    // Once: a full or read-only disk would repeat it for every event.
    if (!warnedUnwritable) Log::Error("Analytics: event '" + std::string(name) + "' is lost: " + error);
    warnedUnwritable = true;
}

void AnalyticsClient::SendBuffer() {
    if (uploader) uploader->Request();
}

std::optional<AnalyticsUploadStatus> AnalyticsClient::Status() const {
    if (!uploader) return std::nullopt;
    return uploader->Status();
}

void AnalyticsClient::Poll() {
    if (uploader) uploader->Poll();
}

} // namespace lurch::engine::services
