#pragma once
// Programmer errors (a stale handle, a list run before it was initialised) stop the program
// with a message in the log; carrying on would corrupt records silently.
#include <string_view>

namespace lurch::engine::ecs {

[[noreturn]] void ReportMisuse(std::string_view message);

} // namespace lurch::engine::ecs
