#pragma once
// All records of one type T, in pages of about 16 KiB that are never moved or shrunk.
#include "engine/ecs/PoolBase.h"
#include "engine/ecs/TypeName.h"

#include <memory>
#include <type_traits>
#include <utility>

namespace lurch::engine::ecs {

namespace detail {
constexpr unsigned PageShiftFor(std::size_t recordSize) {
    std::size_t perPage = 16384 / recordSize;
    unsigned shift = 0;
    while ((std::size_t(2) << shift) <= perPage) ++shift;
    return shift;
}
} // namespace detail

template <class T> class Pool final : public PoolBase {
    static_assert(std::is_same_v<T, std::remove_cvref_t<T>>, "records are plain value types");
    static_assert(std::is_default_constructible_v<T>, "Get adds a value-initialised record, so T needs a default");

public:
    static constexpr unsigned PAGE_SHIFT = detail::PageShiftFor(sizeof(T));

    Pool() : PoolBase(TypeName<T>(), sizeof(T), alignof(T), PAGE_SHIFT) {}
    ~Pool() override { DestroyAllValues(); }

    T* At(std::uint32_t slot) const { return static_cast<T*>(Address(slot)); }
    T* Find(std::uint32_t index) const {
        std::uint32_t slot = SlotOf(index);
        return slot == NONE ? nullptr : At(slot);
    }

    // Adds a record to an entity that has none of this type; no args value-initialises it.
    template <class... Args> T& Add(std::uint32_t index, Args&&... args) {
        std::uint32_t slot = TakeSlot();
        T* value;
        try {
            value = std::construct_at(At(slot), std::forward<Args>(args)...);
        } catch (...) {
            ReturnSlot(slot);
            throw;
        }
        Commit(slot, index);
        return *value;
    }

private:
    void DestroyValue(void* value) override { std::destroy_at(static_cast<T*>(value)); }
};

} // namespace lurch::engine::ecs
