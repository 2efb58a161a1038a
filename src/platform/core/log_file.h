#pragma once
// Log::FileSink: while one lives, every line the log prints to standard error is also appended
// to a file. At the bound the file is rotated: NAME.1 and NAME.2 keep the two before it.
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>

namespace Log {
class FileSink {
public:
    static constexpr long long defaultRotateAtBytes = 1024 * 1024;

    // The folder is made when missing. When the file cannot be opened the log goes on to
    // standard error alone and error() says why.
    explicit FileSink(std::filesystem::path file, long long rotateAtBytes = defaultRotateAtBytes);
    ~FileSink();
    FileSink(const FileSink&) = delete;
    FileSink& operator=(const FileSink&) = delete;

    const std::filesystem::path& file() const { return file_; }
    const std::string& error() const { return error_; }

    void append(std::string_view line);  // `line` ends with its line break

private:
    bool open();
    void rotate();

    std::filesystem::path file_;
    long long rotateAtBytes_;
    long long size_ = 0;
    std::FILE* stream_ = nullptr;
    std::string error_;
    std::mutex mutex_;  // lines come from the job pool's workers too
    FileSink* outer_;
};
}  // namespace Log
