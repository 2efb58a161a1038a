#pragma once
// The platform's log: plain lines and one warning level. Lines go to stderr; a capture (tests)
// keeps them in memory instead.
#include <string>
#include <string_view>
#include <vector>

enum class LogLevel { Info, Warning };

struct LogLine {
    LogLevel level;
    std::string text;
};

namespace Log {
void info(std::string_view text);
void warning(std::string_view text);

// While a capture lives, lines are collected into it (and not printed). Captures nest.
class Capture {
public:
    Capture();
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;

    const std::vector<LogLine>& lines() const { return lines_; }
    bool contains(std::string_view text) const;
    void clear() { lines_.clear(); }

private:
    friend void write(LogLevel, std::string_view);
    std::vector<LogLine> lines_;
    Capture* outer_;
};

void write(LogLevel level, std::string_view text);
}  // namespace Log
