/*
 * Keeps a log file on disk: appendToFile() hands a finished line to the active sink, which writes
 * it with plain system calls and rotates the file before it would outgrow its bound. A sink
 * becomes active only when its file opens, and puts the one before it back when it ends, so sinks
 * must end in reverse order. The descriptor is -1 whenever no file is open, and append() then
 * drops the line.
 */
#include "platform/core/log_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

namespace Log {
namespace {
FileSink* activeSink = nullptr;

std::filesystem::path withSuffix(const std::filesystem::path& file, const char* suffix) {
    std::filesystem::path named = file;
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
    if (open()) activeSink = this;
}

// A sink whose file did not open never became the active one, so it must leave activeSink as it
// is.
FileSink::~FileSink() {
    if (activeSink == this) activeSink = outer_;
    if (descriptor_ >= 0) ::close(descriptor_);
}

namespace {
std::string openFailure(int error) {
    if (error == ELOOP) return "it is a symbolic link, which the log does not follow";
    if (error == ENXIO) return "it is a pipe that nothing reads";
    return std::strerror(error);
}
}  // namespace

bool FileSink::open() {
    // Not blocking, so that a pipe put in the file's place is refused rather than waited on.
    descriptor_ = ::open(file_.c_str(),
                         O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
    if (descriptor_ < 0) {
        error_ = file_.string() + ": cannot be opened: " + openFailure(errno);
        return false;
    }
    struct stat status {};
    // Checked on the open descriptor rather than on the path, so the answer concerns the very file
    // that will be written.
    if (::fstat(descriptor_, &status) != 0 ||
        !(S_ISREG(status.st_mode) || S_ISCHR(status.st_mode))) {
        ::close(descriptor_);
        descriptor_ = -1;
        error_ = file_.string() + ": cannot be opened: it is no regular file";
        return false;
    }
    ::fcntl(descriptor_, F_SETFL, O_APPEND);
    // Starts from the bytes already there, so a file kept from an earlier run counts towards the
    // bound.
    size_ = S_ISREG(status.st_mode) ? static_cast<long long>(status.st_size) : 0;
    return true;
}

void FileSink::rotate() {
    ::close(descriptor_);
    descriptor_ = -1;
    std::error_code ec;
    // NAME.1 must move away first, or the next rename would replace it. Its failure does not
    // count, as when there is no NAME.1 yet: the second rename sets ec anew.
    std::filesystem::rename(withSuffix(file_, ".1"), withSuffix(file_, ".2"), ec);
    std::filesystem::rename(file_, withSuffix(file_, ".1"), ec);
    if (ec) error_ = file_.string() + ": cannot rotate: " + ec.message();
    if (!open()) return;
    // A rename that failed leaves the file as it was: try again one bound later.
    if (ec) rotateAtBytes_ += size_;
}

void FileSink::append(std::string_view line) {
    const std::lock_guard<std::mutex> lock(mutex_);
    // With a bound of 1000, a file of 990 bytes rotates before a line of 20. An empty file never
    // does, so a line longer than the bound is still written whole.
    if (size_ > 0 && size_ + static_cast<long long>(line.size()) > rotateAtBytes_) rotate();
    if (descriptor_ < 0) return;
    // Unbuffered: a crash keeps what was said before it.
    for (std::string_view rest = line; !rest.empty();) {
        const ssize_t written = ::write(descriptor_, rest.data(), rest.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return toldWriteFailure(written < 0 ? errno : ENOSPC);
        // A write may take only part of the line; the loop goes on with what is left.
        rest.remove_prefix(static_cast<std::size_t>(written));
    }
    size_ += static_cast<long long>(line.size());
}

// Straight to standard error: through the log it would come back here.
void FileSink::toldWriteFailure(int error) {
    if (writeFailureTold_) return;
    writeFailureTold_ = true;
    const std::string told = "daub: log: " + file_.string() +
                             ": cannot be written: " + std::strerror(error) +
                             "; the log goes on on standard error\n";
    std::fwrite(told.data(), 1, told.size(), stderr);
}
}  // namespace Log
