#pragma once
// The puzzle layer's commands. Each one's callback ends by throwing CLI::RuntimeError with the
// command's exit code (0 included), so CLI11_PARSE returns that code and main runs nothing else.
namespace CLI {
class App;
}
struct AppOptions;

// daub validate PATH…: level documents or folders of them; exit 1 when any is unusable.
void addValidateCommand(CLI::App& app, AppOptions& options);
// daub simulate FILE --moves "K:DIR …" [--skill N]: the logical board's result as JSON; exit 2
// for an unusable document or a bad move list.
void addSimulateCommand(CLI::App& app, AppOptions& options);
