#pragma once
// What the idle and walk random-property registrators share: a record whose two lists are the
// record's own copies of the scene's values, made with room for `listCapacity` values.
#include <vector>

#include "engine/core/Component.h"
#include "game/entities/Registration.h"

namespace lurch::game::entities {

// A copy of `values` with room for `capacity` of them; a negative capacity is logged and
// ignored.
std::vector<int> CopyWithCapacity(const std::vector<int>& values, int capacity,
                                  const engine::core::Component& registrator);

template <class R>
void RegisterRandomAnimatorProperty(const engine::core::Component& registrator, float interval,
                                    const std::vector<int>& availableValues, int listCapacity) {
    R* record = Registration::AddTo<R>(registrator);
    if (!record) return;
    record->timer = 0;
    record->interval = interval;
    record->availableValues = CopyWithCapacity(availableValues, listCapacity, registrator);
    record->availableValuesExcludePrev = CopyWithCapacity(availableValues, listCapacity, registrator);
    record->randomValue = 0;
}

} // namespace lurch::game::entities
