#pragma once
#include <string>

namespace lurch::engine::core {
class SceneObject;
}

namespace lurch::engine::animation {

struct AnimationEvent;

// Delivers animation events the way clips expect: to every component of the object whose
// description has the method.
class EventSender {
public:
    // Returns how many components have the method; calls that fail (a bad argument) are
    // logged with `source` naming the clip.
    static int Send(core::SceneObject& target, const AnimationEvent& event, const std::string& source);
};

} // namespace lurch::engine::animation
