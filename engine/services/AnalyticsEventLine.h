#pragma once
// One reported event as one line of the outbox:
//   {"event":"match_start","params":{"skin":"default","level_id":3,"location_id":1},"t":12.345}
// `params` keeps the order the keys were added in; a key given twice keeps its first place and
// takes the later value. Floats are written in their shortest exact form; a NaN or an infinity
// (which JSON cannot hold) is written as null. `t` is seconds since the client started.
#include <string>
#include <string_view>

#include "engine/services/Analytics.h"

namespace lurch::engine::services {

class AnalyticsEventLine {
public:
    // Without the line break.
    static std::string Write(std::string_view name, const AnalyticsParams& params, double seconds);
    // A whole event as Write makes it: a JSON object with a text "event" and an object "params".
    static bool IsEvent(std::string_view line);
    // The event in `line`, which may carry the remains of a line torn by a crash in front of it;
    // empty when none can be found.
    static std::string_view Recover(std::string_view line);
};

} // namespace lurch::engine::services
