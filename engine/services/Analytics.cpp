/*
 * Links live Analytics objects through previous, so destroying the current one makes its
 * predecessor current again.
 */
#include "engine/services/Analytics.h"

namespace lurch::engine::services {
namespace {
Analytics* current = nullptr;
} // namespace

Analytics::Analytics() : previous(current) { current = this; }

Analytics::~Analytics() {
    if (current == this) current = previous;
}

Analytics* Analytics::CurrentOrNull() { return current; }

} // namespace lurch::engine::services
