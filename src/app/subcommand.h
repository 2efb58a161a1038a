#pragma once
// One subcommand of the command line: its parser and the work it does once parsed, which gives
// the exit code (0 done, 1 a negative answer, 2 unusable input, 3 unknown).
#include <functional>

namespace CLI {
class App;
}

struct Subcommand {
    CLI::App* parser = nullptr;
    std::function<int()> run;
};
