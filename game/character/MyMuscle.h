#pragma once
// A puppet muscle that the body sets up at start, by name. The two ranges are carried for the
// scene; the start-up writes (1, 1) to the muscle's walking and running pin ranges.
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Reflect.h"

namespace lurch::game::character {

struct MyMuscle {
    std::string name;
    engine::core::Vec2 pinWeightWhenWalk{1, 1};
    engine::core::Vec2 pinWeightWhenRun{1, 1};

    bool operator==(const MyMuscle&) const = default;
};

void Describe(engine::core::TypeBuilder<MyMuscle>& type);

} // namespace lurch::game::character
