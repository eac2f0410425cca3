#include "engine/platform/QuitSignal.h"

#include <csignal>

namespace lurch::engine::platform {
namespace {

volatile std::sig_atomic_t raised = 0;

extern "C" void OnQuitSignal(int) { raised = 1; }

} // namespace

void QuitSignal::Install() {
    struct sigaction action = {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND | SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

bool QuitSignal::Raised() { return raised != 0; }

void QuitSignal::Clear() { raised = 0; }

} // namespace lurch::engine::platform
