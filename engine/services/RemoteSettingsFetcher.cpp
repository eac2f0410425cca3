#include "engine/services/RemoteSettingsFetcher.h"

#include <atomic>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <sstream>
#include <system_error>
#include <thread>

#include <httplib.h>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/services/RemoteSettingsPayload.h"
#include "engine/services/RemoteSettingsUrl.h"

namespace lurch::engine::services {
using core::Format;
using core::Log;
namespace fs = std::filesystem;

namespace {

enum class Outcome { Good, Unreachable, Refused, Malformed, Stopped };

bool ReadFile(const fs::path& file, std::string& text) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream content;
    content << in.rdbuf();
    text = content.str();
    return !in.bad();
}

// Written beside the cache and renamed over it, so a crash never leaves half a file.
bool WriteCache(const fs::path& file, const std::string& text, std::string& error) {
    fs::path temporary = file;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out || !(out << text) || !out.flush()) {
            error = "cannot write " + temporary.string();
            return false;
        }
    }
    std::error_code ec;
    fs::rename(temporary, file, ec);
    if (ec) {
        error = "cannot replace " + file.string() + ": " + ec.message();
        fs::remove(temporary, ec);
        return false;
    }
    return true;
}

} // namespace

struct RemoteSettingsFetcher::Shared {
    std::mutex mutex;
    std::condition_variable finishedSignal;
    std::thread worker;
    std::atomic<bool> stopping{false};
    httplib::Client* client = nullptr; // while a request runs, so it can be cut short
    bool running = false;
    bool answered = false; // a finished request waits for Poll
    Outcome outcome = Outcome::Stopped;
    std::string detail;
    std::string cacheProblem;
    RemoteValues values;
};

RemoteSettingsFetcher::RemoteSettingsFetcher(core::Runtime* owner, RemoteSettings& target, RemoteSettingsSource from)
    : runtime(owner), settings(target), source(std::move(from)), shared(std::make_shared<Shared>()) {
    if (runtime) hookId = runtime->AddStageHook(core::FrameStage::PumpEvents, [this] { Poll(); });
}

RemoteSettingsFetcher::~RemoteSettingsFetcher() {
    if (runtime && hookId) runtime->RemoveStageHook(hookId);
    shared->stopping = true;
    {
        std::lock_guard lock(shared->mutex);
        if (shared->client) shared->client->stop();
    }
    if (shared->worker.joinable()) shared->worker.join();
}

bool RemoteSettingsFetcher::Start() {
    LoadCache();
    if (source.url.empty()) return true;
    RemoteSettingsUrl url;
    std::string error;
    if (!RemoteSettingsUrl::Parse(source.url, url, error)) {
        Log::Error("Remote settings URL " + error + "; no request is made");
        return false;
    }
    std::lock_guard lock(shared->mutex);
    if (shared->running || shared->worker.joinable()) return true; // one request at a time
    shared->running = true;
    shared->worker = std::thread(
        [url = std::move(url), from = source, state = shared]() mutable { Fetch(std::move(url), std::move(from), std::move(state)); });
    return true;
}

void RemoteSettingsFetcher::LoadCache() {
    if (source.cacheFile.empty()) return;
    std::error_code ec;
    if (!fs::exists(source.cacheFile, ec)) return;
    std::string text, error;
    RemoteValues values;
    if (!ReadFile(source.cacheFile, text)) {
        Log::Warning(Format("Remote settings cache {0} cannot be read; it is ignored", source.cacheFile.string()));
        return;
    }
    if (!RemoteSettingsPayload::Parse(text, values, error)) {
        Log::Warning(Format("Remote settings cache {0} is {1}; it is ignored", source.cacheFile.string(), error));
        return;
    }
    Log::Info(Format("Remote settings: {0} cached values from {1}", std::to_string(values.size()), source.cacheFile.string()));
    settings.Replace(std::move(values), source.cacheFile.string());
}

bool RemoteSettingsFetcher::Busy() const {
    std::lock_guard lock(shared->mutex);
    return shared->running || shared->answered;
}

void RemoteSettingsFetcher::Wait() {
    {
        std::unique_lock lock(shared->mutex);
        shared->finishedSignal.wait(lock, [&] { return !shared->running; });
    }
    Poll();
}

void RemoteSettingsFetcher::Poll() {
    Outcome outcome;
    std::string detail, cacheProblem;
    RemoteValues values;
    {
        std::lock_guard lock(shared->mutex);
        if (!shared->answered) return;
        shared->answered = false;
        outcome = shared->outcome;
        detail = std::move(shared->detail);
        cacheProblem = std::move(shared->cacheProblem);
        values = std::move(shared->values);
    }
    if (shared->worker.joinable()) shared->worker.join();

    const std::string held = settings.Values().empty()
                                 ? std::string("the offline values stay")
                                 : Format("keeping the {0} values from {1}", std::to_string(settings.Values().size()), settings.Source());
    switch (outcome) {
    case Outcome::Good:
        Log::Info(Format("Remote settings: {0} values from {1}", std::to_string(values.size()), source.url));
        if (!cacheProblem.empty()) Log::Warning("Remote settings are not cached: " + cacheProblem);
        settings.Replace(std::move(values), source.url);
        break;
    case Outcome::Unreachable: Log::Warning(Format("Remote settings from {0}: {1}; {2}", source.url, detail, held)); break;
    case Outcome::Refused: Log::Warning(Format("Remote settings from {0}: {1}; {2}", source.url, detail, held)); break;
    case Outcome::Malformed:
        Log::Error(Format("Remote settings from {0} are malformed ({1}); the answer is ignored, {2}", source.url, detail, held));
        break;
    case Outcome::Stopped: break;
    }
}

void RemoteSettingsFetcher::Fetch(RemoteSettingsUrl url, RemoteSettingsSource source, std::shared_ptr<Shared> shared) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + source.timeout;
    Outcome outcome = Outcome::Good;
    std::string detail, cacheProblem, body;
    RemoteValues values;
    bool tooLarge = false, late = false;

    httplib::Client client(url.Origin());
    client.set_connection_timeout(source.timeout);
    client.set_read_timeout(source.timeout);
    client.set_write_timeout(source.timeout);
    client.set_follow_location(false);
    {
        std::lock_guard lock(shared->mutex);
        shared->client = &client;
    }
    // Cut short before it began: the destructor runs.
    httplib::Result result(nullptr, httplib::Error::Canceled);
    if (!shared->stopping) {
        result = client.Get(url.target, httplib::Headers{{"Accept", "application/json"}},
                            [&](const char* data, size_t length) {
                                if (shared->stopping) return false;
                                if (Clock::now() > deadline) return late = true, false;
                                if (body.size() + length > source.maxBytes) return tooLarge = true, false;
                                body.append(data, length);
                                return true;
                            });
    }
    {
        std::lock_guard lock(shared->mutex);
        shared->client = nullptr;
    }

    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(source.timeout).count();
    if (shared->stopping) {
        outcome = Outcome::Stopped;
    } else if (tooLarge) {
        outcome = Outcome::Refused;
        detail = Format("the answer is larger than {0} bytes", std::to_string(source.maxBytes));
    } else if (late) {
        outcome = Outcome::Unreachable;
        detail = Format("no complete answer within {0} ms", std::to_string(ms));
    } else if (!result) {
        outcome = Outcome::Unreachable;
        detail = "not reached (" + httplib::to_string(result.error()) + ")";
    } else if (result->status != 200) {
        outcome = Outcome::Refused;
        detail = Format("the server answered HTTP {0}", std::to_string(result->status));
    } else if (std::string error; !RemoteSettingsPayload::Parse(body, values, error)) {
        outcome = Outcome::Malformed;
        detail = error;
    } else if (!source.cacheFile.empty()) {
        WriteCache(source.cacheFile, RemoteSettingsPayload::Write(values), cacheProblem);
    }

    std::lock_guard lock(shared->mutex);
    shared->outcome = outcome;
    shared->detail = std::move(detail);
    shared->cacheProblem = std::move(cacheProblem);
    shared->values = std::move(values);
    shared->running = false;
    shared->answered = true;
    shared->finishedSignal.notify_all();
}

} // namespace lurch::engine::services
