#include "platform/core/log.h"

#include <cstdio>

namespace Log {
namespace {
Capture* activeCapture = nullptr;
}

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
    if (activeCapture) {
        activeCapture->lines_.push_back({level, std::string(text)});
        return;
    }
    std::fprintf(stderr, "%s%.*s\n", level == LogLevel::Warning ? "warning: " : "",
                 static_cast<int>(text.size()), text.data());
}

void info(std::string_view text) {
    write(LogLevel::Info, text);
}
void warning(std::string_view text) {
    write(LogLevel::Warning, text);
}
}  // namespace Log
