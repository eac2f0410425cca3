#pragma once
// The three moments the game reports, each built fresh with its keys in a fixed order and
// handed to the current analytics client (none: nothing is reported, the log lines still are).
//   "match_start"          skin, level_id, location_id            then the buffer is sent
//   "match_finish"         result, time, level_id, location_id    then the buffer is sent
//   "watch_ads_to_respawn" ad_ready_to_show (always false)
#include <string>

#include "engine/services/Analytics.h"

namespace lurch::game::analytics {

class AnalyticsEvents {
public:
    // The tag in the first log line of a match start: the client the report went to.
    static constexpr const char* CLIENT_TAG = "OUTBOX";

    // At the end of the begin-game countdown. Also writes the debug lines
    // "REPORT OUTBOX: MATCH_START", "SKIN: <skin>", "LEVEL_ID: <id>", "LOCATION_ID: <id>".
    static void MatchStart(const std::string& skin, int levelId, int locationId);
    // When the race results are computed: `result` is the player's 1-based place (0 when he was
    // not among the runners), `time` the race clock in seconds.
    static void MatchFinish(int result, float time, int levelId, int locationId);
    // The watch button of the wasted countdown.
    static void WatchAdsToRespawn();
};

} // namespace lurch::game::analytics
