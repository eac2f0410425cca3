#pragma once
// A handle to an entity of a World: a slot index plus the generation the slot had when the
// entity was made. A slot's generation is bumped when its entity is destroyed, so an old
// handle never names whatever lives in the slot later.
#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>

namespace lurch::engine::ecs {

struct Entity {
    std::uint32_t index = 0;
    // Live entities have generations from 1; 0 marks the null handle, so a zero-filled
    // Entity field inside a record reads as "no entity".
    std::uint32_t generation = 0;

    static constexpr Entity Null() { return {}; }
    constexpr bool IsNull() const { return generation == 0; }

    friend constexpr bool operator==(Entity, Entity) = default;
    friend constexpr auto operator<=>(Entity, Entity) = default;
};

} // namespace lurch::engine::ecs

template <> struct std::hash<lurch::engine::ecs::Entity> {
    std::size_t operator()(lurch::engine::ecs::Entity e) const noexcept {
        return std::hash<std::uint64_t>{}((std::uint64_t(e.generation) << 32) | e.index);
    }
};
