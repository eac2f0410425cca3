#pragma once
// Fills a RemoteSettings: at once from the values cached in the data directory, then from a
// JSON object of key -> value read over HTTP(S) on a worker thread. The answer is handed over
// on the main thread, in a PumpEvents hook, so listeners of the settings run inside the frame.
// An unreachable server leaves the held values; a malformed answer is logged with its URL and
// ignored; only a good answer is cached.
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/services/RemoteSettings.h"
#include "engine/services/RemoteSettingsUrl.h"

namespace lurch::engine::core {
class Runtime;
}

namespace lurch::engine::services {

struct RemoteSettingsSource {
    std::string url;                 // empty: no request, the cache only
    std::filesystem::path cacheFile; // empty: nothing cached
    // Limit for the whole request: connecting, sending and reading the answer.
    std::chrono::milliseconds timeout{5000};
    // Larger answers are refused.
    std::size_t maxBytes = 1 << 20;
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
    // Blocks until the running request has finished, then polls.
    void Wait();

private:
    struct Shared;
    void LoadCache();
    // The worker: one request, its outcome left in `shared` for Poll.
    static void Fetch(RemoteSettingsUrl url, RemoteSettingsSource source, std::shared_ptr<Shared> shared);

    core::Runtime* runtime;
    RemoteSettings& settings;
    RemoteSettingsSource source;
    std::shared_ptr<Shared> shared;
    int hookId = 0;
};

} // namespace lurch::engine::services
