/*
 * Turns the text of options into checked values and parse failures into messages and exit codes.
 * The checks are validators that the parser runs on the raw text before a command starts; each
 * answers with an empty string for a good value or with the message to show. They build on a few
 * strict readers that must consume the whole text, so a number with trailing characters is refused
 * instead of cut short. A failed parse ends in one function that lets the library print, then maps
 * its code to the program's own and may suggest a subcommand.
 */
#include "app/command_line.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <optional>

#include "core/document_checks.h"

namespace {
// Moves `at` past the digits only on success. A minus sign is read by from_chars, so the test
// against 1 refuses both "0" and "-3"; a leading space, a plus sign or a number too big for an int
// is an error already.
bool readPositive(const char*& at, const char* end, int& value) {
    const auto [after, error] = std::from_chars(at, end, value);
    if (error != std::errc() || value < 1) return false;
    at = after;
    return true;
}

}  // namespace

// For "450x975" the first read stops at the x, the x is stepped over, and the second read must end
// at the end of the text. On failure the outputs may be half written: "12x" leaves 12 in `first`
// and `second` as it was.
bool readSize(std::string_view text, int& first, int& second) {
    const char* at = text.data();
    const char* const end = at + text.size();
    // The end is tested before the character is looked at, as a string_view need not have a
    // terminator behind it.
    if (!readPositive(at, end, first) || at == end || *at != 'x') return false;
    ++at;
    return readPositive(at, end, second) && at == end;
}

// The example is copied into the lambda, because the validator lives on in the parser after this
// call.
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

// A `most` of 0 means no upper limit, so 0 itself cannot be asked for as a limit.
CLI::Validator wholeNumberCheck(long long least, long long most) {
    return CLI::Validator(
        [least, most](const std::string& text) {
            long long value = 0;
            const char* const end = text.data() + text.size();
            const auto [after, error] = std::from_chars(text.data(), end, value);
            // Text such as "5x" parses as 5 but leaves `after` short of the end, and is refused.
            // With least 1 and most 0, "0" gets: expected a whole number from 1 up, not "0".
            const bool fits = error == std::errc() && after == end && value >= least &&
                              (most == 0 || value <= most);
            if (fits) return std::string();
            std::string wanted = "expected a whole number from " + std::to_string(least);
            wanted += most == 0 ? " up" : " to " + std::to_string(most);
            return wanted + ", not \"" + text + "\"";
        },
        "NUMBER");
}

namespace {
// The whole text as a finite number; nan, infinities and trailing words are none.
std::optional<double> finiteNumber(const std::string& text) {
    char* end = nullptr;
    const double number = std::strtod(text.c_str(), &end);
    // The three tests refuse, in turn, text with no number at all (the empty text too), a number
    // with something after it such as "5s", and nan, infinities or an overflow such as "1e999",
    // which strtod turns into infinity.
    if (end == text.c_str() || *end != '\0' || !std::isfinite(number)) return std::nullopt;
    return number;
}

// Checks a finite number against `fits`; the message quotes the text as given.
CLI::Validator numberCheck(bool (*fits)(double), const char* wanted, const char* name) {
    // The lambda keeps the `wanted` pointer, not a copy of its text, so callers must pass a string
    // literal or something else that outlives the validator.
    return CLI::Validator(
        [fits, wanted](const std::string& text) {
            const std::optional<double> number = finiteNumber(text);
            return number && fits(*number)
                       ? std::string()
                       : std::string("expected ") + wanted + ", not \"" + text + "\"";
        },
        name);
}
}  // namespace

CLI::Validator secondsCheck() {
    return numberCheck([](double seconds) { return seconds >= 0; }, "seconds, 0 or more",
                       "SECONDS");
}

CLI::Validator shareCheck() {
    return numberCheck([](double share) { return share >= 0 && share <= 1; }, "a share from 0 to 1",
                       "SHARE");
}

// The read is unsigned, so "-1" is an error and does not wrap round to a huge seed. The largest
// 64-bit value passes, and one more overflows and is refused.
CLI::Validator seedCheck() {
    return CLI::Validator(
        [](const std::string& text) {
            std::uint64_t value = 0;
            const char* const end = text.data() + text.size();
            const auto [after, error] = std::from_chars(text.data(), end, value);
            return error == std::errc() && after == end && !text.empty()
                       ? std::string()
                       : "expected a whole number from 0 to " +
                             std::to_string(std::numeric_limits<std::uint64_t>::max()) +
                             ", not \"" + text + "\"";
        },
        "SEED");
}

std::string exitCodesFooter(std::initializer_list<std::pair<int, std::string_view>> codes) {
    std::string footer = "Exit codes:";
    for (const auto& [code, meaning] : codes)
        footer += "\n  " + std::to_string(code) + "   " + std::string(meaning);
    return footer + "\n  " + std::to_string(ExitCode::usageMistake) +
           "  a usage mistake (an unknown option, a value out of range)\n  129, 130, 143  "
           "stopped by SIGHUP, SIGINT or SIGTERM, what was done kept";
}

// The library has its own non-zero codes for each kind of parse error; only the zero of help and
// version is kept, and the rest become the one usage mistake code.
int reportParseError(CLI::App& app, const CLI::ParseError& error) {
    const int code = app.exit(error);  // prints the message or the help
    if (code == 0) return ExitCode::done;
    // The game takes no word of its own, so a bare word where a subcommand goes is a typo.
    const std::vector<std::string> extras = app.remaining();
    // Options, paths and file names are left out by their characters: "--levls" and "level.json"
    // get no suggestion, while "bord" does.
    const bool bareWord =
        !extras.empty() && extras.front().find_first_of("-./") == std::string::npos;
    if (bareWord && app.get_subcommands().empty()) {
        std::vector<std::string> names;
        // Called with an empty filter this lists every declared subcommand; called without
        // arguments, as in the test above, it lists only those that were parsed.
        for (const CLI::App* command : app.get_subcommands({}))
            names.push_back(command->get_name());
        // These views point into `names`, which must not change while they are in use.
        const std::vector<std::string_view> known(names.begin(), names.end());
        if (const std::string_view near = nearestName(extras.front(), known); !near.empty())
            std::cerr << "Did you mean \"" << near << "\"?\n";
    }
    return ExitCode::usageMistake;
}
