/*
 * Turns process signals into a number that ordinary code polls, so the handler itself does nothing
 * but one store.
 */
#include "host/desktop/app/QuitSignals.h"

#include <csignal>

namespace tg::desktop {
namespace {

volatile std::sig_atomic_t g_received = 0;

void onQuitSignal(int signal) { g_received = signal; }

constexpr int kQuitSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

}  // namespace

void installQuitSignals() {
    // The flags stay zero, without SA_RESTART, so a blocking system call interrupted by one of
    // these signals may fail with EINTR.
    struct sigaction action {};
    action.sa_handler = onQuitSignal;
    sigemptyset(&action.sa_mask);
    for (int s : kQuitSignals) sigaction(s, &action, nullptr);
    std::signal(SIGPIPE, SIG_IGN);
}

int quitSignalReceived() { return g_received; }

const char* quitSignalName(int signal) {
    switch (signal) {
        case SIGINT: return "SIGINT";
        case SIGTERM: return "SIGTERM";
        case SIGHUP: return "SIGHUP";
        case SIGQUIT: return "SIGQUIT";
        default: return "a signal";
    }
}

}  // namespace tg::desktop
