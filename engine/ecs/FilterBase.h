#pragma once
// The type-independent half of a filter: its member entities and, per included type, the
// address of each member's record, kept in step with the pools as records come and go.
//
// While a walk is open (Lock or Walk) membership is frozen: changes to the entities it holds
// are noted and applied when the outermost walk of this filter ends. Every index of the walk
// keeps reaching the records it had when the walk began, even if they are deleted meanwhile:
// a deleted record stays constructed, with its last value, until the outermost walk of the
// whole world ends, and writes to it are then lost.
#include "engine/ecs/Entity.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace lurch::engine::ecs {

class FilterLock;
class FilterWalk;
class PoolBase;
class World;

class FilterBase {
public:
    static constexpr std::size_t MAX_INCLUDES = 3;

    FilterBase(const FilterBase&) = delete;
    FilterBase& operator=(const FilterBase&) = delete;
    virtual ~FilterBase();

    std::size_t Count() const { return entities.size(); }
    bool IsEmpty() const { return entities.empty(); }
    // During a walk an entity destroyed meanwhile still has its (now dead) handle here.
    Entity GetEntity(std::size_t i) const { return entities[i]; }
    bool IsLocked() const { return lockCount > 0; }

    // Freezes membership until the returned guard goes; index loops inside it are the fast path.
    [[nodiscard]] FilterLock Lock();
    // for (std::size_t i : filter.Walk()) { ... } : the same guard, held for the loop.
    [[nodiscard]] FilterWalk Walk();

protected:
    FilterBase(World& world, PoolBase* const* includes, std::size_t includeCount, PoolBase* exclude);

    void* RecordAt(std::size_t term, std::size_t i) const { return records[term][i]; }

private:
    friend class FilterLock;
    friend class PoolBase;

    void OnRecordChanged(std::uint32_t index);
    // The pool is about to lose every record: if this filter includes it and is not being
    // walked, it empties itself and returns true.
    bool DropAllMembers(const PoolBase* pool);
    void Reconcile(std::uint32_t index);
    void RemoveAt(std::uint32_t position);
    void BeginWalk();
    void EndWalk();

    World& world;
    PoolBase* includes[MAX_INCLUDES] = {};
    std::size_t includeCount;
    PoolBase* exclude;
    std::vector<Entity> entities;
    std::vector<void*> records[MAX_INCLUDES];
    std::vector<std::uint32_t> positions;  // entity index -> position in entities, or NONE
    std::vector<std::uint32_t> pending;    // entity indices touched during the walk
    std::uint32_t lockCount = 0;
};

} // namespace lurch::engine::ecs
