#pragma once
#include <string>
#include <vector>

#include "engine/animation/AnimationEvent.h"
#include "engine/animation/PropertyTrack.h"
#include "engine/animation/WrapMode.h"
#include "engine/core/Reflect.h"

namespace lurch::engine::animation {

// A keyframed clip of transform and UI properties, with events, as a clip player holds it:
// {"name": "FreeBeerGatesOpen", "length": 1.5, "wrapMode": "once",
//  "tracks": [{"path": "LeftDoor", "property": "Transform.localEulerAngles.y", "curve": [[0, 0], [1.5, -100]]}],
//  "events": [{"time": 1, "function": "SetText", "argument": "2"}]}
struct PropertyClip {
    std::string name;
    float length = 0; // seconds; 0 or less: up to the last key or event
    WrapMode wrapMode = WrapMode::Once;
    float speed = 1;
    std::vector<PropertyTrack> tracks;
    std::vector<AnimationEvent> events;

    float Length() const;
};
void Describe(core::TypeBuilder<PropertyClip>& type);

} // namespace lurch::engine::animation
