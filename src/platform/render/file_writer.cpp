/*
 * Replaces a file's contents in one step by writing a temporary file and renaming it over the
 * target. Until the rename succeeds the target is untouched, and each failure before that removes
 * the temporary file.
 */
#include "platform/render/file_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace {

bool report(std::string* error, const std::string& path, const char* what) {
    // Reads errno, so callers must restore the failing call's value if they clean up first.
    if (error) *error = path + ": " + what + " (" + std::strerror(errno) + ")";
    return false;
}

bool writeAll(int fd, const std::vector<uint8_t>& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        // A signal interrupted the call before any byte was written, so it is tried again. A short
        // write just advances done.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

void syncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    // Not reported, because the new file is already in place by then.
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

bool writeFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes,
                         std::string* error) {
    const std::filesystem::path target(path);
    // Being in the target's folder keeps the rename within one file system.
    std::string temp = path + ".tmpXXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) return report(error, path, "cannot create a temporary file beside it");
    // The data must reach the disk before the rename can expose it under the final name.
    const bool written = writeAll(fd, bytes) && ::fsync(fd) == 0;
    const int savedErrno = errno;
    ::close(fd);
    if (!written) {
        ::unlink(temp.c_str());
        errno = savedErrno;
        return report(error, path, "cannot write the file");
    }
    ::chmod(temp.c_str(), 0644);
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const int renameErrno = errno;
        ::unlink(temp.c_str());
        errno = renameErrno;
        return report(error, path, "cannot replace the file");
    }
    syncFolder(target.parent_path());
    return true;
}
