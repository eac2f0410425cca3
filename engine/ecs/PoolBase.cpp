/*
 * Tracks which slot holds which entity's record and manages the memory behind the slots. Adding
 * goes through TakeSlot, construction by the derived pool, then Commit; removal goes through
 * Detach, which either frees the slot or parks it as kept until ReleaseKept. sparse and owners
 * mirror each other for owned slots, and both are updated before a listener hears of a change,
 * because a filter that is not being walked reads the pool back straight away.
 */
#include "engine/ecs/PoolBase.h"

#include "engine/ecs/FilterBase.h"

#include <new>

namespace lurch::engine::ecs {

PoolBase::PoolBase(std::string recordName_, std::size_t recordSize_, std::size_t recordAlign_, unsigned pageShift_)
    : recordName(std::move(recordName_)),
      recordSize(recordSize_),
      recordAlign(recordAlign_),
      pageShift(pageShift_),
      pageMask((1u << pageShift_) - 1) {}

PoolBase::~PoolBase() {
    for (void* page : pages) ::operator delete(page, std::align_val_t(recordAlign));
}

std::uint32_t PoolBase::TakeSlot() {
    if (!freeSlots.empty()) {
        std::uint32_t slot = freeSlots.back();
        freeSlots.pop_back();
        return slot;
    }
    auto slot = std::uint32_t(owners.size());
    // Pages outlive ResetIfEmpty, so storage is allocated only for a slot past the existing pages.
    // With pageShift 10, slot 1023 lies in page 0 and slot 1024 needs page 1.
    if ((std::size_t(slot) >> pageShift) >= pages.size()) {
        pages.push_back(::operator new((std::size_t(1) << pageShift) * recordSize, std::align_val_t(recordAlign)));
    }
    // The slot stays FREE until Commit, so DestroyAllValues passes over it if construction throws.
    owners.push_back(FREE);
    return slot;
}

void PoolBase::ReturnSlot(std::uint32_t slot) { freeSlots.push_back(slot); }

// The entity must have no record here yet: a second Commit would overwrite sparse and leave the
// first slot owned but out of SlotOf's reach.
void PoolBase::Commit(std::uint32_t slot, std::uint32_t index) {
    if (index >= sparse.size()) sparse.resize(std::size_t(index) + 1, NONE);
    sparse[index] = slot;
    owners[slot] = index;
    ++count;
    NotifyListeners(index);
}

bool PoolBase::Remove(std::uint32_t index, bool keepStorage) {
    std::uint32_t slot = SlotOf(index);
    if (slot == NONE) return false;
    Detach(slot, index, keepStorage);
    NotifyListeners(index);
    return true;
}

void PoolBase::Detach(std::uint32_t slot, std::uint32_t index, bool keepStorage) {
    sparse[index] = NONE;
    --count;
    if (keepStorage) {
        owners[slot] = KEPT;
        // Kept slots stay off the free list, so no new record can overwrite a value a walk may
        // still read.
        keptSlots.push_back(slot);
    } else {
        owners[slot] = FREE;
        DestroyValue(Address(slot));
        freeSlots.push_back(slot);
    }
}

void PoolBase::RemoveAll(bool keepStorage) {
    // Filters that include this type and are not being walked lose every member at once;
    // only the others need to hear of each entity.
    scratchListeners.clear();
    for (FilterBase* filter : listeners) {
        if (!filter->DropAllMembers(this)) scratchListeners.push_back(filter);
    }
    for (std::size_t slot = 0; slot < owners.size(); ++slot) {
        std::uint32_t index = owners[slot];
        if (index >= KEPT) continue;
        Detach(std::uint32_t(slot), index, keepStorage);
        for (FilterBase* filter : scratchListeners) filter->OnRecordChanged(index);
    }
    ResetIfEmpty();
}

void PoolBase::ReleaseKept() {
    for (std::uint32_t slot : keptSlots) {
        owners[slot] = FREE;
        DestroyValue(Address(slot));
        freeSlots.push_back(slot);
    }
    keptSlots.clear();
    ResetIfEmpty();
}

void PoolBase::ResetIfEmpty() {
    // One-frame records empty their pool every frame; starting again from slot 0 keeps the
    // next frame's records in entity order instead of the free list's reverse order.
    if (count == 0 && keptSlots.empty()) {
        // ReleaseKept still indexes owners by kept slot, which is why these tables are cleared
        // only when none remain.
        owners.clear();
        freeSlots.clear();
    }
}

void PoolBase::AddListener(FilterBase* filter) { listeners.push_back(filter); }

void PoolBase::NotifyListeners(std::uint32_t index) {
    for (FilterBase* filter : listeners) filter->OnRecordChanged(index);
}

void PoolBase::DestroyAllValues() {
    for (std::size_t slot = 0; slot < owners.size(); ++slot) {
        if (owners[slot] != FREE) {
            DestroyValue(Address(std::uint32_t(slot)));
            owners[slot] = FREE;
        }
    }
}

} // namespace lurch::engine::ecs
