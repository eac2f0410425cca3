#include "engine/animation/ClipEvents.h"

#include <algorithm>
#include <cmath>

namespace lurch::engine::animation {

void ClipEvents::Collect(const std::vector<AnimationEvent>& events, double length, WrapMode mode, double t0, double t1,
                         bool includeStart, std::vector<const AnimationEvent*>& out) {
    if (events.empty() || t1 < t0 || (t1 == t0 && !includeStart)) return;
    auto passes = [&](double at) { return (includeStart ? at >= t0 : at > t0) && at <= t1; };

    // Where each event sits within one period of the cursor, in time order.
    struct Mark {
        double at;
        const AnimationEvent* event;
    };
    const bool cyclic = (mode == WrapMode::Loop || mode == WrapMode::PingPong) && length > 0;
    const double period = mode == WrapMode::PingPong ? 2 * length : length;
    std::vector<Mark> marks;
    for (const AnimationEvent& e : events) {
        const double at = std::clamp(double(e.time), 0.0, std::max(length, 0.0));
        marks.push_back({at, &e});
        // On the way back a ping-pong passes each inner event again.
        if (cyclic && mode == WrapMode::PingPong && at > 0 && at < length) marks.push_back({period - at, &e});
    }
    std::stable_sort(marks.begin(), marks.end(), [](const Mark& a, const Mark& b) { return a.at < b.at; });

    if (!cyclic) {
        for (const Mark& m : marks)
            if (passes(m.at)) out.push_back(m.event);
        return;
    }
    // Pass c covers [c × period, (c + 1) × period]; an event at the very end of a pass and one
    // at the start of the next are the same instant, each fired by its own pass. The end of
    // the pass before t0 was fired by the step that ended there.
    const double first = std::floor(t0 / period);
    const double last = std::min(std::floor(t1 / period), first + MAX_PASSES_PER_STEP - 1);
    for (double cycle = first; cycle <= last; ++cycle)
        for (const Mark& m : marks)
            if (passes(cycle * period + m.at)) out.push_back(m.event);
}

} // namespace lurch::engine::animation
