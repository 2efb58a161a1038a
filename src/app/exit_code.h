#pragma once
// The exit codes of every command: one table, so that a script reads each the same everywhere.
namespace ExitCode {
constexpr int done = 0;
constexpr int negative = 1;  // an answer of "no": invalid, unsolvable, fewer than asked
constexpr int unusable = 2;  // unusable input or environment
constexpr int unknown = 3;   // a limit was reached before an answer
constexpr int usageMistake = 64;
// Plus the signal that stopped a long command: 129 SIGHUP, 130 SIGINT, 143 SIGTERM.
constexpr int stoppedBySignal = 128;
}  // namespace ExitCode
