#pragma once
// Finds which collider pairs started and stopped touching in a step and reports them to the
// components of both objects, after the step and outside Bullet. A pair is reported once when
// it comes within ENTER_DISTANCE and once when its contact manifold is gone. Private to the
// module.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace lurch::engine::physics::detail {

class WorldImpl;
struct ColliderRecord;

class ContactTracker {
public:
    // Closer than this (m) counts as touching; a pair then stays touching until Bullet drops
    // its contacts (a gap of about 2 cm), so resting bodies do not flicker in and out.
    static constexpr float ENTER_DISTANCE = 0.005f;

    explicit ContactTracker(WorldImpl& world) : world(world) {}
    void Update();
    // The collider is going: its pairs end without a report.
    void Forget(const ColliderRecord& record);
    size_t TouchingCount() const { return touching.size(); }

private:
    struct Pair {
        uint64_t lo, hi;
        ColliderRecord* a; // the one enabled first
        ColliderRecord* b;
    };
    struct Sighting {
        uint64_t lo, hi;
        ColliderRecord* a;
        ColliderRecord* b;
        int manifold;
        bool close;
    };
    void Collect();
    // Fills order with the sightings' indices by key, equal keys in collection order.
    void SortOrder();

    WorldImpl& world;
    std::vector<Pair> touching; // sorted by (lo, hi)
    std::vector<Sighting> seen;
    std::vector<Sighting> sorted;
    std::vector<std::pair<uint64_t, uint64_t>> lastKeys; // last step's sightings, as collected
    std::vector<uint32_t> order;                         // and the order that sorted them
    std::vector<uint32_t> scratch;                       // SortOrder's second buffer
    std::vector<Pair> next;
};

} // namespace lurch::engine::physics::detail
