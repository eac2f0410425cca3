#pragma once
#include <string>

namespace lurch::engine::puppet {

// Texts of the puppet's log lines.
class PuppetLog {
public:
    // Game time as "12.34".
    static std::string Seconds(double seconds);
};

} // namespace lurch::engine::puppet
