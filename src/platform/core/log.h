#pragma once
// The platform's log: info and warning lines, each printed with its time (UTC, to the
// millisecond) and its level; and debug lines, which only a capture (tests) keeps, or stderr and
// the file when DAUB_DEBUG_LOG is set. Lines go to stderr; a capture keeps them in memory instead.
#include <string>
#include <string_view>
#include <vector>

enum class LogLevel { Info, Warning, Debug };

struct LogLine {
    LogLevel level;
    std::string text;
};

namespace Log {
void info(std::string_view text);
void warning(std::string_view text);
void debug(std::string_view text);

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
