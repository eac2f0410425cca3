/*
 * Issues entity handles, retires them and cleans up after walks. Destroying an entity takes its
 * records out of every pool; while a filter is being walked, the values stay in place and a
 * reusable index waits in heldIndices. When the outermost walk ends, EndWalk releases both, so
 * neither is reused under a running loop.
 */
#include "engine/ecs/World.h"

namespace lurch::engine::ecs {

World::World() = default;

World::~World() {
    if (walkDepth > 0) ReportMisuse("a World was destroyed while one of its filters was being walked");
}

Entity World::NewEntity() {
    std::uint32_t index;
    if (!freeIndices.empty()) {
        index = freeIndices.back();
        freeIndices.pop_back();
    } else {
        // The top two index values are the pools' markers for slots without an owner.
        if (slots.size() >= PoolBase::KEPT) ReportMisuse("the World ran out of entity indices");
        index = std::uint32_t(slots.size());
        slots.push_back({1, false});
    }
    slots[index].alive = true;
    ++aliveCount;
    // The generation was already raised when the slot was last freed: index 5 issued with
    // generation 1 and then destroyed comes back with generation 2.
    return {index, slots[index].generation};
}

void World::DestroyEntity(Entity entity) {
    if (!IsAlive(entity)) return;
    EntitySlot& slot = slots[entity.index];
    bool walking = IsWalking();
    for (auto& pool : pools) {
        if (pool) pool->Remove(entity.index, walking);
    }
    slot.alive = false;
    --aliveCount;
    // A slot whose generation would wrap round to 0 is never used again, so no handle repeats.
    if (++slot.generation == 0) return;
    (walking ? heldIndices : freeIndices).push_back(entity.index);
}

FilterBase& World::AddFilter(std::uint32_t id, std::unique_ptr<FilterBase> filter) {
    // Ids need not arrive in order, so the table grows to fit and skipped entries stay null.
    if (id >= filters.size()) filters.resize(std::size_t(id) + 1);
    filters[id] = std::move(filter);
    return *filters[id];
}

void World::ReportDeadEntity(Entity entity, const char* operation, const std::string& recordName) const {
    ReportMisuse(std::string(operation) + "<" + recordName + "> on an entity that is not alive (index " +
                 std::to_string(entity.index) + ", generation " + std::to_string(entity.generation) + ")");
}

void World::EndWalk() {
    if (--walkDepth > 0) return;
    for (auto& pool : pools) {
        if (pool) pool->ReleaseKept();
    }
    freeIndices.insert(freeIndices.end(), heldIndices.begin(), heldIndices.end());
    heldIndices.clear();
}

} // namespace lurch::engine::ecs
