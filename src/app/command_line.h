#pragma once
// The conventions every command of the command line keeps: its exit codes, readable value checks
// and the footer of its help that lists what each code means.
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <CLI/CLI.hpp>

#include "app/exit_code.h"

// "AxB" and nothing more, both numbers from 1 up: a window's WxH, a grid's RxC.
bool readSize(std::string_view text, int& first, int& second);
CLI::Validator sizeCheck(const std::string& example);
// A whole number from `least` up, with a message a person can read.
CLI::Validator wholeNumberCheck(long long least, long long most = 0);
// Seconds, 0 or more: finite, so that no run waits for ever.
CLI::Validator secondsCheck();
// A share from 0 to 1.
CLI::Validator shareCheck();
// A seed: a whole number that fits 64 bits, 0 up.
CLI::Validator seedCheck();

// The help footer: what the command's own codes mean, then the usage mistake's.
std::string exitCodesFooter(std::initializer_list<std::pair<int, std::string_view>> codes);

// The exit code of a failed parse, after telling the user (with a suggestion for a mistyped
// subcommand); 0 for --help and --version.
int reportParseError(CLI::App& app, const CLI::ParseError& error);
