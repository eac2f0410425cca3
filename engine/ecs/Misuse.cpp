/*
 * Logs the message under an "ecs: " prefix, then aborts, so callers never resume.
 */
#include "engine/ecs/Misuse.h"

#include "engine/core/Log.h"

#include <cstdlib>
#include <string>

namespace lurch::engine::ecs {

void ReportMisuse(std::string_view message) {
    core::Log::Error("ecs: " + std::string(message));
    std::abort();
}

} // namespace lurch::engine::ecs
