/*
 * Hands each line to the innermost living capture or, when there is none, to stderr and then to
 * appendToFile.
 */
#include "platform/core/log.h"

#include <cstdio>
#include <string>

namespace Log {
void appendToFile(std::string_view line);  // log_file.cpp

namespace {
Capture* activeCapture = nullptr;
}

Capture::Capture() : outer_(activeCapture) {
    activeCapture = this;
}
Capture::~Capture() {
    // Restores the capture that was active before, so nested captures must end in reverse order of
    // their creation.
    activeCapture = outer_;
}

// Matches a whole line's text, not a part of it.
bool Capture::contains(std::string_view text) const {
    for (const LogLine& line : lines_)
        if (line.text == text) return true;
    return false;
}

void write(LogLevel level, std::string_view text) {
    if (activeCapture) {
        // Stored without the "warning: " prefix and line break that printed lines get.
        activeCapture->lines_.push_back({level, std::string(text)});
        return;
    }
    std::string line = level == LogLevel::Warning ? "warning: " : "";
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
}  // namespace Log
