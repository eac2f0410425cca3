#pragma once
#include <string>

namespace lurch::engine::animation {

enum class ConditionMode {
    If,       // bool or trigger set
    IfNot,    // bool clear
    Greater,  // float or int above the threshold
    Less,     // float or int below it
    Equals,   // int equal to it
    NotEqual, // int different from it
};

struct TransitionCondition {
    std::string parameter;
    ConditionMode mode = ConditionMode::If;
    float threshold = 0;
    int parameterIndex = -1; // filled in when the controller is finished
};

} // namespace lurch::engine::animation
