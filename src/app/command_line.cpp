/*
 * Checks option values while the command line is parsed and turns parse failures into exit codes
 * and messages. Each validator returns an empty string for a good value and a readable sentence
 * for a bad one, which the parser then reports. The size parser is used both inside its validator
 * and later by the commands, so what was accepted at parsing reads the same way when it is used.
 */
#include "app/command_line.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <iostream>

#include "core/document_checks.h"

namespace {
// Moves `at` past the number only on success. Text without digits, a number too large for int, 0
// and negatives all fail, though `value` may already hold the rejected number.
bool readPositive(const char*& at, const char* end, int& value) {
    const auto [after, error] = std::from_chars(at, end, value);
    if (error != std::errc() || value < 1) return false;
    at = after;
    return true;
}

}  // namespace

// For "8x10" the first read stops at the 'x', which is skipped, and the second must end exactly at
// the end of the text. "8x", "8X10" and "8x10 " therefore fail. On failure `first` may already be
// changed.
bool readSize(std::string_view text, int& first, int& second) {
    const char* at = text.data();
    const char* const end = at + text.size();
    if (!readPositive(at, end, first) || at == end || *at != 'x') return false;
    ++at;
    return readPositive(at, end, second) && at == end;
}

CLI::Validator sizeCheck(const std::string& example) {
    return CLI::Validator(
        [example](const std::string& text) {
            int first = 0, second = 0;
            return readSize(text, first, second)
                       ? std::string()
                       : "expected two whole numbers from 1 up, for example " + example +
                             ", not \"" + text + "\"";
        },
        "SIZE");
}

// A `most` of 0 stands for no upper limit. With least 0 and most 0, "7" passes while "-1", "7a"
// and an empty text do not.
CLI::Validator wholeNumberCheck(long long least, long long most) {
    return CLI::Validator(
        [least, most](const std::string& text) {
            long long value = 0;
            const char* const end = text.data() + text.size();
            const auto [after, error] = std::from_chars(text.data(), end, value);
            const bool fits = error == std::errc() && after == end && value >= least &&
                              (most == 0 || value <= most);
            if (fits) return std::string();
            std::string wanted = "expected a whole number from " + std::to_string(least);
            wanted += most == 0 ? " up" : " to " + std::to_string(most);
            return wanted + ", not \"" + text + "\"";
        },
        "NUMBER");
}

// The whole text must be used up: "0.5" passes, "5s" stops at the 's' and fails. Text that is not
// a number leaves `end` at the start.
CLI::Validator secondsCheck() {
    return CLI::Validator(
        [](const std::string& text) {
            char* end = nullptr;
            const double seconds = std::strtod(text.c_str(), &end);
            return end != text.c_str() && *end == '\0' && seconds >= 0
                       ? std::string()
                       : "expected seconds, 0 or more, not \"" + text + "\"";
        },
        "SECONDS");
}

// The usage mistake comes last for every command; its two spaces after "64" line up with the three
// after a one-digit code.
std::string exitCodesFooter(std::initializer_list<std::pair<int, std::string_view>> codes) {
    std::string footer = "Exit codes:";
    for (const auto& [code, meaning] : codes)
        footer += "\n  " + std::to_string(code) + "   " + std::string(meaning);
    return footer + "\n  " + std::to_string(ExitCode::usageMistake) +
           "  a usage mistake (an unknown option, a value out of range)";
}

// The parser library's own nonzero codes are all folded into the one usage code, so scripts see a
// single value.
int reportParseError(CLI::App& app, const CLI::ParseError& error) {
    const int code = app.exit(error);  // prints the message or the help
    if (code == 0) return ExitCode::done;
    // The game takes no word of its own, so a bare word where a subcommand goes is a typo.
    const std::vector<std::string> extras = app.remaining();
    // A word with a dash, dot or slash is taken for an option or a path: "captre" counts as bare,
    // "level.json" does not.
    const bool bareWord =
        !extras.empty() && extras.front().find_first_of("-./") == std::string::npos;
    // Without an argument the call lists the subcommands that were parsed; with the empty filter
    // below it lists all that exist.
    if (bareWord && app.get_subcommands().empty()) {
        std::vector<std::string> names;
        for (const CLI::App* command : app.get_subcommands({}))
            names.push_back(command->get_name());
        // These are views into `names`, which must stay alive and unchanged until the suggestion
        // is printed.
        const std::vector<std::string_view> known(names.begin(), names.end());
        if (const std::string_view near = nearestName(extras.front(), known); !near.empty())
            std::cerr << "Did you mean \"" << near << "\"?\n";
    }
    return ExitCode::usageMistake;
}
