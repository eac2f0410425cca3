#pragma once
// Fills a RemoteSettings: at once from the values cached in the data directory, then from a
// JSON object of key -> value read over HTTP(S) on a worker thread. The answer is handed over
// on the main thread, in a PumpEvents hook, so listeners of the settings run inside the frame.
// An unreachable server leaves the held values; a malformed answer, or one that the program's
// check refuses, is logged with its URL and ignored; only a good answer is cached.
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/services/RemoteSettings.h"
#include "engine/services/RemoteSettingsUrl.h"

namespace lurch::engine::core {
class Runtime;
}

namespace lurch::engine::services {

// Why a set of values cannot be used: the key that failed and what is wrong with its value.
struct RemoteValuesProblem {
    std::string key;
    std::string reason;
};

// The program's own test of a set of values (the answer and the cache alike) before they are
// used or cached. It runs on the worker thread, so it must keep to its argument.
using RemoteValuesCheck = std::function<std::optional<RemoteValuesProblem>(const RemoteValues&)>;

struct RemoteSettingsSource {
    std::string url;                 // empty: no request, the cache only
    std::filesystem::path cacheFile; // empty: nothing cached
    // One deadline for the whole request: connecting, sending, the headers and the body.
    std::chrono::milliseconds timeout{5000};
    // Larger answers are refused.
    std::size_t maxBytes = 1 << 20;
    RemoteValuesCheck check; // empty: every well-formed answer is taken
};

class RemoteSettingsFetcher {
public:
    static constexpr const char* CACHE_FILE_NAME = "remote_settings.json";

    // `runtime` may be null for tools that call Poll themselves.
    RemoteSettingsFetcher(core::Runtime* runtime, RemoteSettings& settings, RemoteSettingsSource source);
    // Cuts a running request short and waits for the worker.
    ~RemoteSettingsFetcher();
    RemoteSettingsFetcher(const RemoteSettingsFetcher&) = delete;
    RemoteSettingsFetcher& operator=(const RemoteSettingsFetcher&) = delete;

    // Loads the cache into the settings, then starts the request (when there is a URL and it is
    // acceptable). Returns false when the URL is refused (logged).
    bool Start();
    // A request is running or its answer waits for Poll.
    bool Busy() const;
    // Main thread: hands a finished request to the settings and logs how it went.
    void Poll();
    // Blocks until the running request has finished, then polls. A `stopRequested` that turns
    // true (a quit signal, checked every few milliseconds) cuts the request short and ends the
    // wait at once; the held values stay.
    void Wait(const std::function<bool()>& stopRequested = {});

private:
    struct Shared;
    void LoadCache();
    void Stop();
    // The worker: one request, its outcome left in `shared` for Poll.
    static void Fetch(RemoteSettingsUrl url, RemoteSettingsSource source, std::shared_ptr<Shared> shared);

    core::Runtime* runtime;
    RemoteSettings& settings;
    RemoteSettingsSource source;
    std::shared_ptr<Shared> shared;
    int hookId = 0;
};

} // namespace lurch::engine::services
