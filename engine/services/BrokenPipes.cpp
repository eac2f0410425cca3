/*
 * Sets SIGPIPE to ignored for the whole process, once however many threads call.
 */
#include "engine/services/BrokenPipes.h"

#include <csignal>
#include <mutex>

namespace lurch::engine::services {

void IgnoreBrokenPipes() {
    static std::once_flag once;
    std::call_once(once, [] { std::signal(SIGPIPE, SIG_IGN); });
}

} // namespace lurch::engine::services
