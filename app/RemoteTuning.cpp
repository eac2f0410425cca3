#include "app/RemoteTuning.h"

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/platform/QuitSignal.h"
#include "game/tuning/RemoteAnswerCheck.h"

namespace lurch::app {
namespace {

engine::services::RemoteSettingsSource Source(std::string url, const std::filesystem::path& dataDir) {
    engine::services::RemoteSettingsSource source;
    source.url = std::move(url);
    if (!dataDir.empty()) source.cacheFile = dataDir / engine::services::RemoteSettingsFetcher::CACHE_FILE_NAME;
    // Values the tuning pass would stop at are never taken or cached.
    source.check = game::tuning::RemoteAnswerCheck::Check;
    return source;
}

} // namespace

std::string RemoteTuning::ChooseUrl(const std::optional<std::string>& flagUrl) {
    if (flagUrl) return *flagUrl;
    const char* fromEnvironment = std::getenv(URL_VARIABLE);
    return fromEnvironment ? fromEnvironment : "";
}

RemoteTuning::RemoteTuning(engine::core::Runtime& runtime, const std::optional<std::string>& flagUrl,
                           const std::filesystem::path& dataDir, bool waitForAnswer)
    : fetcher(&runtime, settings, Source(ChooseUrl(flagUrl), dataDir)) {
    // A refused URL is logged; the run goes on with what is cached.
    if (fetcher.Start() && waitForAnswer) fetcher.Wait(engine::platform::QuitSignal::Raised);
}

} // namespace lurch::app
