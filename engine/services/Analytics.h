#pragma once
// What the game reports to: an event name with values under string keys, and a request to hand
// the buffered events over now. Main thread only. The last one made is the current one while
// it lives, so game code reaches it without a reference in the scene; with none, nothing is
// reported. AnalyticsClient is the program's; tests may bring their own.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace lurch::engine::services {

using AnalyticsValue = std::variant<std::string, std::int32_t, float, bool>;

struct AnalyticsParam {
    std::string key;
    AnalyticsValue value;
};

// In the order they were added; the collector sees them in that order.
using AnalyticsParams = std::vector<AnalyticsParam>;

class Analytics {
public:
    Analytics();
    virtual ~Analytics();
    Analytics(const Analytics&) = delete;
    Analytics& operator=(const Analytics&) = delete;

    static Analytics* CurrentOrNull();

    virtual void ReportEvent(std::string_view name, const AnalyticsParams& params) = 0;
    // Asks for everything reported so far to go to the collector without waiting.
    virtual void SendBuffer() = 0;

private:
    Analytics* previous;
};

} // namespace lurch::engine::services
