/*
 * Keeps a per-thread chain of scopes, linked through outer, so a report reaches the innermost one.
 */
#include "game/tuning/TuningFailure.h"

#include "engine/core/Log.h"

namespace lurch::game::tuning {
namespace {
thread_local TuningFailure::Scope* innermost = nullptr;
}

TuningFailure::Scope::Scope() : outer(innermost) { innermost = this; }

// Scopes must end in reverse order of creation.
TuningFailure::Scope::~Scope() { innermost = outer; }

void TuningFailure::Report(std::string message) {
    if (!innermost) {
        engine::core::Log::Error(message);
        return;
    }
    // Later failures are dropped.
    if (!innermost->failure) innermost->failure = std::move(message);
}

} // namespace lurch::game::tuning
