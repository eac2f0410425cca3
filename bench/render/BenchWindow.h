#pragma once
// One off-screen 1280×720 window per benchmark process, made at the first call and kept: the
// GL context outlives every benchmark that draws in it.
#include <string>

#include "engine/platform/Window.h"

namespace lurch::bench {

// Null with `error` set when no window can be made (the same answer on every later call).
engine::platform::Window* SharedWindow(const char* title, std::string& error);

} // namespace lurch::bench
