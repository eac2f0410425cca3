#include "engine/puppet/PuppetLog.h"

#include <cstdio>

namespace lurch::engine::puppet {

std::string PuppetLog::Seconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", seconds);
    return text;
}

} // namespace lurch::engine::puppet
