#pragma once
// An animation variant drawn every `interval` seconds, never the value drawn last, and written
// to the animator's int `property` every run.
#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace lurch::game::entities::systems {

template <class R> void AdvanceRandomProperty(R& record, float dt) {
    record.timer += dt;
    if (record.timer < record.interval) return;
    record.timer = 0;
    // With fewer than two scene values the candidates can run out; the last value then stays
    // rather than reading past an empty list.
    if (record.availableValuesExcludePrev.empty()) return;
    const int pick = engine::core::Random::Global().Range(0, int(record.availableValuesExcludePrev.size()));
    record.randomValue = record.availableValuesExcludePrev[std::size_t(pick)];
    record.availableValuesExcludePrev.assign(record.availableValues.begin(), record.availableValues.end());
    auto first = std::find(record.availableValuesExcludePrev.begin(), record.availableValuesExcludePrev.end(),
                           record.randomValue);
    if (first != record.availableValuesExcludePrev.end()) record.availableValuesExcludePrev.erase(first);
}

template <class F> void UpdateRandomProperties(F& filter, const char* property) {
    const float dt = engine::core::Time::DeltaTime();
    for (std::size_t i : filter.Walk()) {
        auto& record = filter.Get2(i);
        AdvanceRandomProperty(record, dt);
        if (engine::animation::Animator* animator = filter.Get1(i).animator.Get())
            animator->SetInt(property, record.randomValue);
    }
}

} // namespace lurch::game::entities::systems
