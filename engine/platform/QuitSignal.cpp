#include "engine/platform/QuitSignal.h"

#include <csignal>

namespace lurch::engine::platform {
namespace {

volatile std::sig_atomic_t raised = 0;
bool installed = false;

extern "C" void OnQuitSignal(int) { raised = 1; }

} // namespace

void QuitSignal::Install() {
    // Once per process: installing again would re-arm a handler that has already fired, and the
    // second signal would no longer kill.
    if (installed) return;
    installed = true;
    struct sigaction action = {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND | SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

bool QuitSignal::Raised() { return raised != 0; }

void QuitSignal::Raise() { raised = 1; }

void QuitSignal::Clear() { raised = 0; }

} // namespace lurch::engine::platform
