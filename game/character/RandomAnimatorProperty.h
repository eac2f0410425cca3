#pragma once
// An animator int that takes a value drawn every `interval` seconds. The body keeps two: the
// idle variant (never the same twice running) and the walk variant (drawn by weights). Same
// shape as the entity records of the variant systems, so the same draw serves both.
#include <vector>

#include "engine/core/Reflect.h"

namespace lurch::game::character {

struct RandomAnimatorProperty {
    float timer = 0;    // seconds since the last draw
    float interval = 0; // seconds between draws
    std::vector<int> availableValues;
    std::vector<int> availableValuesExcludePrev; // availableValues without the value last drawn
    int randomValue = 0; // written to the animator every frame

    bool operator==(const RandomAnimatorProperty&) const = default;
};

void Describe(engine::core::TypeBuilder<RandomAnimatorProperty>& type);

} // namespace lurch::game::character
