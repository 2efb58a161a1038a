/*
 * Turns a message and its level into one stamped line, prints it on standard error and passes the
 * same line to appendToFile(). info(), warning() and debug() all go through write(), which first
 * looks at activeCapture: a living capture takes the bare text and ends the call there. Captures
 * form a stack through outer_, so they must end in the reverse order of their creation.
 */
#include "platform/core/log.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

namespace Log {
void appendToFile(std::string_view line);  // log_file.cpp

namespace {
Capture* activeCapture = nullptr;

bool debugPrinted() {
    // Read once, at the first debug line that no capture takes; a later change of the environment
    // has no effect.
    static const bool printed = std::getenv("DAUB_DEBUG_LOG") != nullptr;
    return printed;
}

// "2027-01-02T01:45:00.123Z info: " before every printed line.
std::string linePrefix(LogLevel level) {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char stamp[40];
    const std::size_t length = std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%S", &utc);
    // The date and time take 19 characters, so the milliseconds start at offset 19: 123 gives
    // ".123Z ", and 7 gives ".007Z ".
    std::snprintf(stamp + length, sizeof stamp - length, ".%03dZ ", static_cast<int>(millis));
    const char* name = level == LogLevel::Warning ? "warning"
                       : level == LogLevel::Debug ? "debug"
                                                  : "info";
    return std::string(stamp) + name + ": ";
}
}  // namespace

Capture::Capture() : outer_(activeCapture) {
    activeCapture = this;
}
Capture::~Capture() {
    activeCapture = outer_;
}

bool Capture::contains(std::string_view text) const {
    for (const LogLine& line : lines_)
        if (line.text == text) return true;
    return false;
}

void write(LogLevel level, std::string_view text) {
    // Tested before the debug filter, so a capture keeps debug lines even when they would not be
    // printed.
    if (activeCapture) {
        activeCapture->lines_.push_back({level, std::string(text)});
        return;
    }
    if (level == LogLevel::Debug && !debugPrinted()) return;
    std::string line = linePrefix(level);
    line.append(text).push_back('\n');
    std::fwrite(line.data(), 1, line.size(), stderr);
    appendToFile(line);
}

void info(std::string_view text) {
    write(LogLevel::Info, text);
}
void warning(std::string_view text) {
    write(LogLevel::Warning, text);
}
void debug(std::string_view text) {
    write(LogLevel::Debug, text);
}
}  // namespace Log
