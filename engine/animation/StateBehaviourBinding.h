#pragma once
// A scene file's request to attach a state behaviour: {"state": "GetUpFront", "layer": 11,
// "type": "StandUpForward"}. Layer -1 attaches it to the state of that name on every layer.
#include <string>

#include "engine/animation/StateBehaviourName.h"
#include "engine/core/Reflect.h"

namespace lurch::engine::animation {

struct StateBehaviourBinding {
    std::string state;
    int layer = -1;
    StateBehaviourName type;
};
void Describe(core::TypeBuilder<StateBehaviourBinding>& type);

} // namespace lurch::engine::animation
