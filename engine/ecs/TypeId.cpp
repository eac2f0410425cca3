/*
 * Counts up from 0 atomically, so concurrent first uses still get distinct numbers.
 */
#include "engine/ecs/TypeId.h"

#include <atomic>

namespace lurch::engine::ecs::detail {

std::uint32_t NextTypeId() {
    static std::atomic<std::uint32_t> next{0};
    return next.fetch_add(1, std::memory_order_relaxed);
}

} // namespace lurch::engine::ecs::detail
