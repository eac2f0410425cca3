#pragma once
// The remote-settings service of a game run: the values cached in the data directory at once,
// then the answer of the server named by --remote-settings URL (or $LURCHWAY_REMOTE_SETTINGS),
// handed to the tuning binder on the main thread when it arrives. Without a URL, or while the
// server cannot be reached, the cached values (or none: the offline table) stay.
#include <filesystem>
#include <optional>
#include <string>

#include "engine/services/RemoteSettings.h"
#include "engine/services/RemoteSettingsFetcher.h"

namespace lurch::engine::core {
class Runtime;
}

namespace lurch::app {

class RemoteTuning {
public:
    static constexpr const char* URL_VARIABLE = "LURCHWAY_REMOTE_SETTINGS";

    // Make it after the runtime and before the scene loads, so it is destroyed first and the
    // binder's first pass sees the cached values. `waitForAnswer` (headless runs, which must
    // repeat exactly) takes the server's answer before the first frame instead of whenever it
    // arrives; the wait is bounded by the request's time limit and ends at once on a quit signal.
    RemoteTuning(engine::core::Runtime& runtime, const std::optional<std::string>& flagUrl,
                 const std::filesystem::path& dataDir, bool waitForAnswer);

    // The flag wins over the environment; empty means no server.
    static std::string ChooseUrl(const std::optional<std::string>& flagUrl);

private:
    engine::services::RemoteSettings settings;
    engine::services::RemoteSettingsFetcher fetcher;
};

} // namespace lurch::app
