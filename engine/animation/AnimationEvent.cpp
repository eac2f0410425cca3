/*
 * Lists the three members of an animation event for reflection, under their own names.
 */
#include "engine/animation/AnimationEvent.h"

namespace lurch::engine::animation {

void Describe(core::TypeBuilder<AnimationEvent>& type) {
    type.Field("time", &AnimationEvent::time)
        .Field("function", &AnimationEvent::function)
        .Field("argument", &AnimationEvent::argument);
}

} // namespace lurch::engine::animation
