#pragma once
#include <string>

namespace lurch::engine::animation {

enum class ParameterType { Float, Int, Bool, Trigger };

const char* ParameterTypeName(ParameterType type);

// A parameter an animator controller declares, with the value each animator starts from.
// A trigger is a bool that the transition it fires clears again.
struct AnimatorParameter {
    std::string name;
    ParameterType type = ParameterType::Float;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
};

} // namespace lurch::engine::animation
