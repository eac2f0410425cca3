#pragma once
// Small dense numbers for record and filter types, handed out on first use. They index the
// World's pool and filter tables, so a lookup is an array access rather than a hash.
#include <cstdint>

namespace lurch::engine::ecs {

namespace detail {
std::uint32_t NextTypeId();
} // namespace detail

template <class T> std::uint32_t TypeId() {
    static const std::uint32_t id = detail::NextTypeId();
    return id;
}

} // namespace lurch::engine::ecs
