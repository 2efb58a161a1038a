/*
 * Turns stop signals into a request to the watched engine to quit, and remembers the signal for
 * the exit code. The handlers share just a lock-free pointer and a signal number with the rest.
 */
#include "app/stop_signals.h"

#include <atomic>
#include <csignal>

#include "app/exit_code.h"

namespace {
constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};

std::atomic<Engine*> engineToQuit{nullptr};
volatile std::sig_atomic_t caughtSignal = 0;
static_assert(std::atomic<Engine*>::is_always_lock_free, "read from a signal handler");

void stopOnSignal(int signal) {
    // Only the first signal is kept, and nothing resets it, so `exitCode` still answers after the
    // StopOnSignals is gone.
    if (caughtSignal == 0) caughtSignal = signal;
    if (Engine* engine = engineToQuit.load()) engine->quit();
}

void handleWith(void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    for (const int signal : kStopSignals) sigaction(signal, &action, nullptr);
}
}  // namespace

// Installed before a window opens: SDL then leaves SIGINT and SIGTERM to these handlers.
StopOnSignals::StopOnSignals(Engine* engine) {
    // The engine is stored before the handlers are installed, so the first signal already finds
    // it.
    watch(engine);
    handleWith(stopOnSignal);
}

StopOnSignals::~StopOnSignals() {
    handleWith(SIG_DFL);
    engineToQuit = nullptr;
}

void StopOnSignals::watch(Engine* engine) {
    engineToQuit = engine;
    if (engine && caughtSignal != 0) engine->quit();  // a signal before the engine was made
}

int StopOnSignals::caught() {
    return caughtSignal;
}

int StopOnSignals::exitCode(int code) {
    return caughtSignal == 0 ? code : ExitCode::stoppedBySignal + caughtSignal;
}
