/*
 * Keeps a filter's list of matching entities up to date as records come and go. Pools report an
 * entity index through OnRecordChanged, and Reconcile works out membership afresh from what the
 * pools hold now, so repeated reports of one index settle on the same result. entities and the
 * records arrays in use run in parallel, and positions maps an entity index back to its place in
 * them. While a walk is open the reports queue in pending, which the outermost EndWalk works
 * through.
 */
#include "engine/ecs/FilterBase.h"

#include "engine/ecs/FilterLock.h"
#include "engine/ecs/FilterWalk.h"
#include "engine/ecs/PoolBase.h"
#include "engine/ecs/World.h"

namespace lurch::engine::ecs {

namespace {
constexpr std::uint32_t NONE = UINT32_MAX;
}

FilterBase::FilterBase(World& world_, PoolBase* const* includes_, std::size_t includeCount_, PoolBase* exclude_)
    : world(world_), includeCount(includeCount_), exclude(exclude_) {
    for (std::size_t k = 0; k < includeCount; ++k) includes[k] = includes_[k];
    for (std::size_t k = 0; k < includeCount; ++k) includes[k]->AddListener(this);
    if (exclude) exclude->AddListener(this);

    // Members so far: every owner of the smallest included pool that passes the other terms.
    PoolBase* smallest = includes[0];
    for (std::size_t k = 1; k < includeCount; ++k) {
        if (includes[k]->Count() < smallest->Count()) smallest = includes[k];
    }
    for (std::uint32_t owner : smallest->SlotOwners()) {
        // FREE and KEPT are the two highest values, so one comparison skips every slot without an
        // owner.
        if (owner < PoolBase::KEPT) Reconcile(owner);
    }
}

FilterBase::~FilterBase() = default;

FilterLock FilterBase::Lock() { return FilterLock(*this); }

FilterWalk FilterBase::Walk() { return FilterWalk(*this, entities.size()); }

void FilterBase::OnRecordChanged(std::uint32_t index) {
    if (lockCount > 0) {
        pending.push_back(index);
    } else {
        Reconcile(index);
    }
}

bool FilterBase::DropAllMembers(const PoolBase* pool) {
    // Removing records of an excluded type can let entities in, and a walked filter must keep its
    // list, so both need a report per entity instead.
    if (lockCount > 0 || pool == exclude) return false;
    for (Entity member : entities) positions[member.index] = NONE;
    entities.clear();
    for (std::size_t k = 0; k < includeCount; ++k) records[k].clear();
    return true;
}

void FilterBase::Reconcile(std::uint32_t index) {
    // Only live entities hold records, so the pools alone decide.
    std::uint32_t slots[MAX_INCLUDES];
    // The loop stops at the first missing record, so slots is complete only when wanted stays
    // true.
    bool wanted = true;
    for (std::size_t k = 0; wanted && k < includeCount; ++k) {
        slots[k] = includes[k]->SlotOf(index);
        wanted = slots[k] != PoolBase::NONE;
    }
    if (wanted && exclude) wanted = !exclude->Has(index);

    std::uint32_t position = index < positions.size() ? positions[index] : NONE;
    if (!wanted) {
        if (position != NONE) RemoveAt(position);
        return;
    }
    if (position == NONE) {
        position = std::uint32_t(entities.size());
        entities.push_back(world.HandleAt(index));
        for (std::size_t k = 0; k < includeCount; ++k) records[k].push_back(includes[k]->Address(slots[k]));
        if (index >= positions.size()) positions.resize(std::size_t(index) + 1, NONE);
        positions[index] = position;
        return;
    }
    // Still a member after a walk, but a record may have been deleted and added again.
    entities[position] = world.HandleAt(index);
    for (std::size_t k = 0; k < includeCount; ++k) records[k][position] = includes[k]->Address(slots[k]);
}

// Fills the gap with the last member, so removal takes constant time but changes the order. With
// entities 4, 7, 9, removing position 0 leaves 9, 7 and sets positions[9] to 0.
void FilterBase::RemoveAt(std::uint32_t position) {
    std::uint32_t removed = entities[position].index;
    auto last = std::uint32_t(entities.size() - 1);
    if (position != last) {
        entities[position] = entities[last];
        for (std::size_t k = 0; k < includeCount; ++k) records[k][position] = records[k][last];
        positions[entities[position].index] = position;
    }
    entities.pop_back();
    for (std::size_t k = 0; k < includeCount; ++k) records[k].pop_back();
    positions[removed] = NONE;
}

void FilterBase::BeginWalk() {
    ++lockCount;
    world.BeginWalk();
}

void FilterBase::EndWalk() {
    if (--lockCount == 0 && !pending.empty()) {
        std::vector<std::uint32_t> touched;
        touched.swap(pending);
        // This must come before world.EndWalk, which may destroy kept values that records still
        // points to.
        for (std::uint32_t index : touched) Reconcile(index);
        // Hand the buffer back so the next walk does not allocate again.
        touched.clear();
        pending.swap(touched);
    }
    world.EndWalk();
}

} // namespace lurch::engine::ecs
