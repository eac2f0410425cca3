#pragma once
// A barrier kind and the level ids it appears in.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Reflect.h"

namespace lurch::game::tuning {

struct Barrier {
    std::int32_t Id = 0;
    std::vector<std::int32_t> Levels;

    bool operator==(const Barrier&) const = default;

    // The first barrier with this id, in list order (the element itself); null when none has it
    // or the list is absent or empty.
    static const Barrier* FindBarrierById(std::int32_t barrierId, const std::vector<Barrier>& barriers);
    static const Barrier* FindBarrierById(std::int32_t barrierId, const std::shared_ptr<std::vector<Barrier>>& barriers);
};

void Describe(engine::core::TypeBuilder<Barrier>& type);

} // namespace lurch::game::tuning
