#pragma once
// The recent past of one moving thing: a ring of samples, each the world poses of its parts (a
// runner's bones, a hazard's body) at one moment. Full, a new sample drops the oldest, so the
// ring always spans the last `capacity - 1` sample intervals. Between two samples a pose is
// blended: positions linearly, rotations along the shorter way.
#include <cstddef>
#include <span>
#include <vector>

#include "engine/core/Math.h"

namespace lurch::game::replay {

struct Pose {
    engine::core::Vec3 position{0.0f};
    engine::core::Quat rotation = engine::core::IdentityQuat();
};

class PoseTrack {
public:
    // `parts` poses per sample, at most `capacity` samples (both at least 1).
    PoseTrack(int parts, int capacity);

    int Parts() const { return parts; }
    int Capacity() const { return capacity; }
    int Count() const { return count; }
    bool Empty() const { return count == 0; }
    // Sample times, in the clock the samples were taken in; 0 when empty.
    double OldestTime() const;
    double NewestTime() const;

    // A sample at `time`, later than the newest one (an earlier or equal time is ignored);
    // `poses` holds Parts() poses.
    void Push(double time, std::span<const Pose> poses);
    // The poses at `time`, blended between the samples around it; before the oldest sample
    // the oldest, after the newest the newest. False (and `out` untouched) when empty.
    bool Sample(double time, std::span<Pose> out) const;
    void Clear() { head = count = 0; }

    // What the ring holds in memory, whether filled or not.
    std::size_t Bytes() const;

private:
    // Ring slot of the i-th oldest sample.
    int Slot(int i) const { return (head - count + i + capacity) % capacity; }

    int parts;
    int capacity;
    int head = 0; // the slot the next sample goes to
    int count = 0;
    std::vector<double> times;
    std::vector<Pose> poses; // capacity × parts
};

} // namespace lurch::game::replay
