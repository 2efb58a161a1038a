/*
 * Replaces a file by filling a temporary one beside it, flushing that, and renaming it over the
 * target. The order matters: data must reach the disk before the rename exposes it, and the folder
 * is flushed last to make the rename itself durable. Failures travel through errno, which report
 * turns into text.
 */
#include "platform/files/file_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace Files {
namespace {

bool report(std::string* error, const std::string& path, const char* what) {
    // Reads errno here, so callers must restore it after any cleanup call.
    if (error) *error = path + ": " + what + " (" + std::strerror(errno) + ")";
    return false;
}

bool writeAll(int fd, const std::vector<uint8_t>& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        // A signal before any byte was written is no failure; a short write just advances `done`
        // and loops.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

bool failStep(int step, const StepHook& hook) {
    if (stepAllowed(hook, step)) return false;
    errno = EIO;
    return true;
}

}  // namespace

void syncFolder(const std::string& folder) {
    // A bare file name has an empty parent path, which means the current folder.
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

bool writeAtomically(const std::string& path, const std::vector<uint8_t>& bytes, std::string* error,
                     const StepHook& hook) {
    std::string temp = path + ".tmpXXXXXX";
    // mkstemp fills in the X's within `temp` and opens the file for its owner alone, hence the
    // chmod before the rename.
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) return report(error, path, "cannot create a temporary file beside it");
    const bool written =
        !failStep(0, hook) && writeAll(fd, bytes) && !failStep(1, hook) && ::fsync(fd) == 0;
    // close and unlink may change errno, so the cause of the failure is kept first.
    const int savedErrno = errno;
    ::close(fd);
    if (!written) {
        ::unlink(temp.c_str());
        errno = savedErrno;
        return report(error, path, "cannot write the file");
    }
    ::chmod(temp.c_str(), 0644);
    if (failStep(2, hook) || ::rename(temp.c_str(), path.c_str()) != 0) {
        const int renameErrno = errno;
        ::unlink(temp.c_str());
        errno = renameErrno;
        return report(error, path, "cannot replace the file");
    }
    syncFolder(std::filesystem::path(path).parent_path().string());
    return true;
}

}  // namespace Files
