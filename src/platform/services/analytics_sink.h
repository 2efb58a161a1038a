#pragma once
// AnalyticsSink: the analytics service. Each event is appended as one compact JSON line to
// analytics.jsonl in the state directory and written to the log. The file only ever grows by
// whole lines: a line that could not be written completely is cut off again, and an unfinished
// last line left by a crash is dropped when the file is opened. A file with no line end near its
// end is damaged, not torn: it is kept aside whole (analytics.jsonl.damaged-<time>) and a new file
// begins. At the bound the file is rotated: analytics.jsonl.1 and .2 keep the last two.
#include <filesystem>
#include <optional>
#include <string>

#include "platform/json/json.h"

class AnalyticsSink {
public:
    static constexpr long long defaultRotateAtBytes = 8LL * 1024 * 1024;

    // Without a state directory, events go to the log only (tests).
    explicit AnalyticsSink(std::optional<std::filesystem::path> stateDirectory,
                           long long rotateAtBytes = defaultRotateAtBytes);
    ~AnalyticsSink();
    AnalyticsSink(const AnalyticsSink&) = delete;
    AnalyticsSink& operator=(const AnalyticsSink&) = delete;

    // `event` is a JSON object.
    void send(const Json& event);

    const std::filesystem::path& file() const { return file_; }
    // Why events do not reach the file; empty while they do.
    const std::string& error() const { return error_; }

private:
    void open(const std::filesystem::path& stateDirectory);
    bool openFile();
    void dropUnfinishedLastLine(long long end);
    void keepAside();
    void rotate();
    void fail(std::string what);

    std::filesystem::path file_;
    std::string error_;
    int descriptor_ = -1;
    long long size_ = 0;
    long long rotateAtBytes_;
};
