#pragma once
// SIGINT, SIGTERM and SIGHUP stop a long command cleanly. While a command that can stop at a safe
// point holds a StopOnSignals, a signal only notes itself and asks the engine to quit; the command
// ends its work there (the store committed, its report so far written) and main exits with
// 128 + the signal, as a shell reports a command ended by it. With none held, a signal has its
// default action: a command that holds no state just ends.
#include "platform/core/engine.h"

class StopOnSignals {
public:
    explicit StopOnSignals(Engine* engine = nullptr);
    ~StopOnSignals();
    StopOnSignals(const StopOnSignals&) = delete;
    StopOnSignals& operator=(const StopOnSignals&) = delete;

    // The engine that a signal asks to quit from now on (nullptr: none).
    void watch(Engine* engine);
    // The first signal caught, or 0.
    static int caught();
    // 128 + the signal caught, else `code`.
    static int exitCode(int code);
};
