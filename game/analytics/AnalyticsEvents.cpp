/*
 * Reports the game's events to the current analytics client, all by way of Report, which quietly
 * drops an event when there is no client. The match events ask the client to send its buffer at
 * once; the respawn ad event does not, and leaves the sending to a later call.
 */
#include "game/analytics/AnalyticsEvents.h"

#include <cstdint>

#include "engine/core/Log.h"

namespace lurch::game::analytics {
using engine::core::Log;
using engine::services::Analytics;
using engine::services::AnalyticsParams;

namespace {

void Report(const char* name, const AnalyticsParams& params, bool sendNow) {
    Analytics* client = Analytics::CurrentOrNull();
    if (!client) return;
    client->ReportEvent(name, params);
    if (sendNow) client->SendBuffer();
}

} // namespace

void AnalyticsEvents::MatchStart(const std::string& skin, int levelId, int locationId) {
    Report("match_start",
           {{"skin", skin}, {"level_id", std::int32_t(levelId)}, {"location_id", std::int32_t(locationId)}}, true);
    // These lines do not depend on Report's outcome, so they are logged even when no client took
    // the event.
    Log::Debug(std::string("REPORT ") + CLIENT_TAG + ": MATCH_START");
    Log::Debug("SKIN: " + skin);
    Log::Debug("LEVEL_ID: " + std::to_string(levelId));
    Log::Debug("LOCATION_ID: " + std::to_string(locationId));
}

void AnalyticsEvents::MatchFinish(int result, float time, int levelId, int locationId) {
    Report("match_finish",
           {{"result", std::int32_t(result)},
            {"time", time},
            {"level_id", std::int32_t(levelId)},
            {"location_id", std::int32_t(locationId)}},
           true);
}

void AnalyticsEvents::WatchAdsToRespawn() { Report("watch_ads_to_respawn", {{"ad_ready_to_show", false}}, false); }

} // namespace lurch::game::analytics
