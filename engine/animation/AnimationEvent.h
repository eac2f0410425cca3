#pragma once
#include <string>

#include "engine/animation/EventArgument.h"
#include "engine/core/Reflect.h"

namespace lurch::engine::animation {

// At `time` seconds into its clip, calls `function` on every component of the playing
// object that describes a method of that name, passing `argument` when it has one.
struct AnimationEvent {
    float time = 0;
    std::string function;
    EventArgument argument;
};
void Describe(core::TypeBuilder<AnimationEvent>& type);

} // namespace lurch::engine::animation
