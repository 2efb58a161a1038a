#pragma once
// Log::FileSink: while one lives, every line the log prints to standard error is also appended
// to a file. At the bound the file is rotated: NAME.1 and NAME.2 keep the two before it. The file
// is never reached through a symbolic link, so the log appends to nothing outside its folder.
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>

namespace Log {
class FileSink {
public:
    static constexpr long long defaultRotateAtBytes = 1024 * 1024;

    // The folder is made when missing. When the file cannot be opened (a link, a folder, no
    // permission) the log goes on to standard error alone and error() says why. The first line
    // that cannot be written (a full disk) is told on standard error, once.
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
    void toldWriteFailure(int error);

    std::filesystem::path file_;
    long long rotateAtBytes_;
    long long size_ = 0;
    int descriptor_ = -1;
    std::string error_;
    bool writeFailureTold_ = false;
    std::mutex mutex_;  // lines come from the job pool's workers too
    FileSink* outer_;
};
}  // namespace Log
