#pragma once
// Which events a step of a clip's play cursor passes over. Times are "unwrapped": a looping
// clip's cursor keeps counting past its length, so a step across the loop point, or across
// several loops at once, still sees every event it passes, once per pass, in order.
#include <vector>

#include "engine/animation/AnimationEvent.h"
#include "engine/animation/WrapMode.h"

namespace lurch::engine::animation {

class ClipEvents {
public:
    // The passes a single step may fire; a longer step skips the rest rather than flooding.
    static constexpr int MAX_PASSES_PER_STEP = 16;

    // Appends the events the cursor passes moving from t0 to t1 (t1 >= t0; a backward step
    // passes nothing). Events at exactly t0 count only when `includeStart` (the first step
    // after a start or a jump); those at exactly t1 always count.
    static void Collect(const std::vector<AnimationEvent>& events, double length, WrapMode mode, double t0, double t1,
                        bool includeStart, std::vector<const AnimationEvent*>& out);
};

} // namespace lurch::engine::animation
