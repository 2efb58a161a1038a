/*
 * Appends printed log lines to the active sink's file and rotates it by size. Sinks nest through
 * outer_, and append holds the mutex over the size check, rotation and write, so lines from
 * several threads stay whole.
 */
#include "platform/core/log_file.h"

#include <cerrno>
#include <cstring>
#include <system_error>

namespace Log {
namespace {
FileSink* activeSink = nullptr;

std::filesystem::path withSuffix(const std::filesystem::path& file, const char* suffix) {
    std::filesystem::path named = file;
    // Adds to the full name: "a.log" becomes "a.log.1".
    named += suffix;
    return named;
}
}  // namespace

void appendToFile(std::string_view line) {
    if (activeSink) activeSink->append(line);
}

FileSink::FileSink(std::filesystem::path file, long long rotateAtBytes)
    : file_(std::move(file)), rotateAtBytes_(rotateAtBytes), outer_(activeSink) {
    std::error_code ec;
    std::filesystem::create_directories(file_.parent_path(), ec);
    // A sink that fails to open never becomes active, so an outer one keeps receiving lines.
    if (open()) activeSink = this;
}

FileSink::~FileSink() {
    if (activeSink == this) activeSink = outer_;
    if (stream_) std::fclose(stream_);
}

bool FileSink::open() {
    stream_ = std::fopen(file_.c_str(), "a");
    if (!stream_) {
        error_ = file_.string() + ": cannot be opened: " + std::strerror(errno);
        return false;
    }
    std::error_code ec;
    const auto size = std::filesystem::file_size(file_, ec);
    // Counts what earlier runs left in the file towards the bound.
    size_ = ec ? 0 : static_cast<long long>(size);
    return true;
}

void FileSink::rotate() {
    std::fclose(stream_);
    stream_ = nullptr;
    std::error_code ec;
    // Must come first, or the next rename would replace the old .1. Its error is overwritten, as
    // .1 may not exist yet.
    std::filesystem::rename(withSuffix(file_, ".1"), withSuffix(file_, ".2"), ec);
    std::filesystem::rename(file_, withSuffix(file_, ".1"), ec);
    if (ec) error_ = file_.string() + ": cannot rotate: " + ec.message();
    if (!open()) return;
    // A rename that failed leaves the file as it was: try again one bound later.
    if (ec) rotateAtBytes_ += size_;
}

void FileSink::append(std::string_view line) {
    const std::lock_guard<std::mutex> lock(mutex_);
    // With 90 bytes written and a bound of 100, a 20-byte line rotates first. An empty file never
    // rotates, so an oversized line is still written.
    if (size_ > 0 && size_ + static_cast<long long>(line.size()) > rotateAtBytes_) rotate();
    if (!stream_) return;
    std::fwrite(line.data(), 1, line.size(), stream_);
    std::fflush(stream_);  // a crash keeps what was said before it
    size_ += static_cast<long long>(line.size());
}
}  // namespace Log
