#pragma once
#include <string>

#include "engine/core/Math.h"

namespace lurch::engine::puppet {

// Texts of the puppet's log lines.
class PuppetLog {
public:
    // Game time as "12.34".
    static std::string Seconds(double seconds);
    // A place as "(1.0, -50.2, 99.0)".
    static std::string Place(const core::Vec3& position);
};

} // namespace lurch::engine::puppet
