/*
 * Records samples of a moving thing's poses in a fixed-size ring and plays back any moment between
 * them. Push writes at head and overwrites the oldest sample once the ring is full; Sample
 * searches the ring in time order and blends two neighbours. The search depends on the times
 * strictly rising, which Push ensures.
 */
#include "game/replay/PoseTrack.h"

#include <algorithm>
#include <cassert>

namespace lurch::game::replay {

using engine::core::Quat;

namespace {

Quat Blend(const Quat& a, Quat b, float t) {
    if (glm::dot(a, b) < 0) b = -b; // q and -q are the same turn; take the shorter way
    return glm::normalize(glm::slerp(a, b, t));
}

} // namespace

// The vectors are sized from the clamped members, not from the raw arguments, so they must stay
// declared after parts and capacity.
PoseTrack::PoseTrack(int parts, int capacity)
    : parts(std::max(parts, 1)), capacity(std::max(capacity, 1)), times(size_t(this->capacity)),
      poses(size_t(this->capacity) * size_t(this->parts)) {}

double PoseTrack::OldestTime() const { return count ? times[size_t(Slot(0))] : 0; }

double PoseTrack::NewestTime() const { return count ? times[size_t(Slot(count - 1))] : 0; }

void PoseTrack::Push(double time, std::span<const Pose> sample) {
    assert(int(sample.size()) == parts);
    // Also spares Sample a zero span between two neighbouring samples.
    if (count && time <= NewestTime()) return;
    times[size_t(head)] = time;
    std::copy_n(sample.begin(), std::min<size_t>(sample.size(), size_t(parts)), poses.begin() + head * parts);
    head = (head + 1) % capacity;
    count = std::min(count + 1, capacity);
}

bool PoseTrack::Sample(double time, std::span<Pose> out) const {
    assert(int(out.size()) == parts);
    if (!count) return false;
    // The first sample later than `time`; the ring is short, so a binary search over its order.
    int lo = 0, hi = count;
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        if (times[size_t(Slot(mid))] <= time) lo = mid + 1;
        else hi = mid;
    }
    // lo is now the number of samples at or before the time. With times 1, 2, 3 and time 2.25, lo
    // is 2, so slots 1 and 2 are blended with t 0.25. Outside the recorded range both indices meet
    // on the same end sample, the span is 0 and t stays 0.
    const int after = std::min(lo, count - 1);
    const int before = std::max(lo - 1, 0);
    const Pose* a = &poses[size_t(Slot(before) * parts)];
    const Pose* b = &poses[size_t(Slot(after) * parts)];
    const double span = times[size_t(Slot(after))] - times[size_t(Slot(before))];
    const float t = span > 0 ? float(std::clamp((time - times[size_t(Slot(before))]) / span, 0.0, 1.0)) : 0.0f;
    const size_t n = std::min(out.size(), size_t(parts));
    for (size_t i = 0; i < n; ++i) {
        out[i].position = glm::mix(a[i].position, b[i].position, t);
        out[i].rotation = Blend(a[i].rotation, b[i].rotation, t);
    }
    return true;
}

std::size_t PoseTrack::Bytes() const {
    return sizeof(PoseTrack) + times.capacity() * sizeof(double) + poses.capacity() * sizeof(Pose);
}

} // namespace lurch::game::replay
