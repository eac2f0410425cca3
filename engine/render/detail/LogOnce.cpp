#include "engine/render/detail/LogOnce.h"

#include "engine/core/Log.h"

namespace lurch::engine::render::detail {

void LogOnce::Error(const std::string& message) {
    // Bounded: messages naming changing numbers must not grow it without end.
    constexpr size_t LIMIT = 256;
    if (seen.size() >= LIMIT || !seen.insert(message).second) return;
    core::Log::Error(message);
}

} // namespace lurch::engine::render::detail
