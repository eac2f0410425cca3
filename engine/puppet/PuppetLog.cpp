/*
 * Turns times and positions into short text with fixed decimals.
 */
#include "engine/puppet/PuppetLog.h"

#include <cstdio>

namespace lurch::engine::puppet {

std::string PuppetLog::Seconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", seconds);
    return text;
}

std::string PuppetLog::Place(const core::Vec3& position) {
    char text[96];
    // Huge coordinates can outgrow the buffer; snprintf then cuts the text short, still
    // terminated.
    std::snprintf(text, sizeof text, "(%.1f, %.1f, %.1f)", double(position.x), double(position.y), double(position.z));
    return text;
}

} // namespace lurch::engine::puppet
