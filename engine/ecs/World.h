#pragma once
// The entity world: entities, their records in per-type pools, and the filters over them.
//
// A reference returned by Get/Replace or a filter stays valid until that record is deleted
// (or, when deleted during a walk, until the world's outermost walk ends); adding other
// records never moves it. Entities live until DestroyEntity, even with no records left.
#include "engine/ecs/Entity.h"
#include "engine/ecs/Filter.h"
#include "engine/ecs/Misuse.h"
#include "engine/ecs/Pool.h"
#include "engine/ecs/TypeId.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace lurch::engine::ecs {

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    Entity NewEntity();
    // Removes every record of the entity and retires its handle; a dead handle is ignored.
    void DestroyEntity(Entity entity);
    bool IsAlive(Entity entity) const {
        return entity.generation != 0 && entity.index < slots.size() && slots[entity.index].alive &&
               slots[entity.index].generation == entity.generation;
    }
    std::size_t EntityCount() const { return aliveCount; }

    // The entity's T, added value-initialised (zero-filled) first when it has none.
    template <class T> T& Get(Entity entity) {
        RequireAlive<T>(entity, "Get");
        Pool<T>& pool = PoolFor<T>();
        if (T* found = pool.Find(entity.index)) return *found;
        return pool.Add(entity.index);
    }
    // Sets the entity's T to value, adding it when absent.
    template <class T> T& Replace(Entity entity, T value) {
        RequireAlive<T>(entity, "Replace");
        Pool<T>& pool = PoolFor<T>();
        if (T* found = pool.Find(entity.index)) return *found = std::move(value);
        return pool.Add(entity.index, std::move(value));
    }
    // Removes the entity's T; nothing happens when it has none or the handle is dead.
    template <class T> void Delete(Entity entity) {
        if (!IsAlive(entity)) return;
        if (PoolBase* pool = FindPool(TypeId<T>())) pool->Remove(entity.index, IsWalking());
    }
    template <class T> bool Has(Entity entity) const {
        if (!IsAlive(entity)) return false;
        const PoolBase* pool = FindPool(TypeId<T>());
        return pool && pool->Has(entity.index);
    }
    // Removes T from every entity (one-frame records).
    template <class T> void DeleteAll() {
        if (PoolBase* pool = FindPool(TypeId<T>())) pool->RemoveAll(IsWalking());
    }
    // How many entities carry a T.
    template <class T> std::size_t Count() const {
        const PoolBase* pool = FindPool(TypeId<T>());
        return pool ? pool->Count() : 0;
    }

    // The one filter of these terms, created and filled on first request.
    template <class IncTerm, class ExcTerm = Exc<>> Filter<IncTerm, ExcTerm>& GetFilter() {
        using F = Filter<IncTerm, ExcTerm>;
        std::uint32_t id = TypeId<F>();
        if (id < filters.size() && filters[id]) return static_cast<F&>(*filters[id]);
        return static_cast<F&>(AddFilter(id, MakeFilter(static_cast<F*>(nullptr))));
    }

    // True while any filter of this world is being walked.
    bool IsWalking() const { return walkDepth > 0; }

private:
    friend class FilterBase;

    struct EntitySlot {
        std::uint32_t generation;
        bool alive;
    };

    template <class T> Pool<T>& PoolFor() {
        std::uint32_t id = TypeId<T>();
        if (id >= pools.size()) pools.resize(std::size_t(id) + 1);
        if (!pools[id]) pools[id] = std::make_unique<Pool<T>>();
        return static_cast<Pool<T>&>(*pools[id]);
    }
    PoolBase* FindPool(std::uint32_t id) const { return id < pools.size() ? pools[id].get() : nullptr; }

    template <class... I, class... X> std::unique_ptr<FilterBase> MakeFilter(Filter<Inc<I...>, Exc<X...>>*) {
        PoolBase* includes[] = {&PoolFor<I>()...};
        PoolBase* exclude = nullptr;
        ((exclude = &PoolFor<X>()), ...);
        return std::unique_ptr<FilterBase>(new Filter<Inc<I...>, Exc<X...>>(*this, includes, exclude));
    }
    FilterBase& AddFilter(std::uint32_t id, std::unique_ptr<FilterBase> filter);

    template <class T> void RequireAlive(Entity entity, const char* operation) const {
        if (!IsAlive(entity)) [[unlikely]] ReportDeadEntity(entity, operation, TypeName<T>());
    }
    [[noreturn]] void ReportDeadEntity(Entity entity, const char* operation, const std::string& recordName) const;

    Entity HandleAt(std::uint32_t index) const { return {index, slots[index].generation}; }
    void BeginWalk() { ++walkDepth; }
    void EndWalk();

    std::vector<EntitySlot> slots;
    std::vector<std::uint32_t> freeIndices;
    // Indices freed during a walk wait here, so a frozen filter never meets a new entity in
    // the slot of the one it holds.
    std::vector<std::uint32_t> heldIndices;
    std::size_t aliveCount = 0;
    std::uint32_t walkDepth = 0;
    // Filters go before pools: declared after them, destroyed first.
    std::vector<std::unique_ptr<PoolBase>> pools;
    std::vector<std::unique_ptr<FilterBase>> filters;
};

} // namespace lurch::engine::ecs
