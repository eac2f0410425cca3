/*
 * Looks barriers up by id with a linear search and names the struct's fields for reflection. The
 * pointer returned leads into the list searched, so it must not outlive that list or a change to
 * it.
 */
#include "game/tuning/Barrier.h"

namespace lurch::game::tuning {

const Barrier* Barrier::FindBarrierById(std::int32_t barrierId, const std::vector<Barrier>& barriers) {
    for (const Barrier& barrier : barriers)
        if (barrier.Id == barrierId) return &barrier;
    return nullptr;
}

const Barrier* Barrier::FindBarrierById(std::int32_t barrierId, const std::shared_ptr<std::vector<Barrier>>& barriers) {
    return barriers ? FindBarrierById(barrierId, *barriers) : nullptr;
}

void Describe(engine::core::TypeBuilder<Barrier>& type) {
    type.Field("Id", &Barrier::Id).Field("Levels", &Barrier::Levels);
}

} // namespace lurch::game::tuning
