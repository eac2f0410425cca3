#pragma once
// Animator properties that take a value drawn at random every `interval` seconds, never the
// same value twice in a row. The two lists belong to the record.
#include <vector>

#include "engine/core/Reflect.h"

namespace Lurchway::Components {

struct UpdateRandomIdleAnimatorProperty {
    float timer = 0;    // seconds since the last draw
    float interval = 0; // seconds between draws
    std::vector<int> availableValues;
    std::vector<int> availableValuesExcludePrev; // availableValues without the value last drawn
    int randomValue = 0; // the value last drawn, written to the animator every frame

    bool operator==(const UpdateRandomIdleAnimatorProperty&) const = default;
};

struct UpdateRandomWalkAnimatorProperty {
    float timer = 0;
    float interval = 0;
    std::vector<int> availableValues;
    std::vector<int> availableValuesExcludePrev;
    int randomValue = 0;

    bool operator==(const UpdateRandomWalkAnimatorProperty&) const = default;
};

// The five fields as scene files name them, for every record of this shape.
template <class R> void DescribeRandomProperty(lurch::engine::core::TypeBuilder<R>& type) {
    type.Field("timer", &R::timer)
        .Field("interval", &R::interval)
        .Field("availableValues", &R::availableValues)
        .Field("availableValuesExcludePrev", &R::availableValuesExcludePrev)
        .Field("randomValue", &R::randomValue);
}

void Describe(lurch::engine::core::TypeBuilder<UpdateRandomIdleAnimatorProperty>& type);
void Describe(lurch::engine::core::TypeBuilder<UpdateRandomWalkAnimatorProperty>& type);

} // namespace Lurchway::Components
