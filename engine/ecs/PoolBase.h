#pragma once
// The type-independent half of a record pool: which entity owns which slot, and the paged
// storage the slots live in. Slots never move, so a record's address stays valid for as long
// as the record exists, however many records are added around it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace lurch::engine::ecs {

class FilterBase;

class PoolBase {
public:
    static constexpr std::uint32_t NONE = UINT32_MAX;

    PoolBase(const PoolBase&) = delete;
    PoolBase& operator=(const PoolBase&) = delete;
    virtual ~PoolBase();

    bool Has(std::uint32_t index) const { return index < sparse.size() && sparse[index] != NONE; }
    std::uint32_t SlotOf(std::uint32_t index) const { return index < sparse.size() ? sparse[index] : NONE; }
    void* Address(std::uint32_t slot) const {
        return static_cast<std::byte*>(pages[slot >> pageShift]) + std::size_t(slot & pageMask) * recordSize;
    }
    std::size_t Count() const { return count; }
    const std::string& RecordName() const { return recordName; }

    // Takes the record off the entity. With keepStorage the value stays constructed in its slot
    // (frozen walks may still reach it) until ReleaseKept(); otherwise it is destroyed now.
    bool Remove(std::uint32_t index, bool keepStorage);
    void RemoveAll(bool keepStorage);
    void ReleaseKept();

    // Filters that include or exclude this type hear of every add and remove.
    void AddListener(FilterBase* filter);
    // Entity index per slot; FREE and KEPT mark slots without an owner.
    const std::vector<std::uint32_t>& SlotOwners() const { return owners; }
    static constexpr std::uint32_t FREE = UINT32_MAX;
    static constexpr std::uint32_t KEPT = UINT32_MAX - 1;

protected:
    PoolBase(std::string recordName, std::size_t recordSize, std::size_t recordAlign, unsigned pageShift);

    // A slot with storage but no value and no owner yet; Commit or ReturnSlot it.
    std::uint32_t TakeSlot();
    void ReturnSlot(std::uint32_t slot);
    void Commit(std::uint32_t slot, std::uint32_t index);
    virtual void DestroyValue(void* value) = 0;
    // Derived destructors call this: destructors cannot dispatch DestroyValue from the base.
    void DestroyAllValues();

private:
    void Detach(std::uint32_t slot, std::uint32_t index, bool keepStorage);
    void NotifyListeners(std::uint32_t index);
    void ResetIfEmpty();

    std::string recordName;
    std::size_t recordSize;
    std::size_t recordAlign;
    unsigned pageShift;
    std::uint32_t pageMask;
    std::vector<void*> pages;
    std::vector<std::uint32_t> sparse;  // entity index -> slot
    std::vector<std::uint32_t> owners;  // slot -> entity index, FREE or KEPT
    std::vector<std::uint32_t> freeSlots;
    std::vector<std::uint32_t> keptSlots;
    std::size_t count = 0;
    std::vector<FilterBase*> listeners;
    std::vector<FilterBase*> scratchListeners;
};

} // namespace lurch::engine::ecs
