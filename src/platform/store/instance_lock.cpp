/*
 * Takes the folder by locking a file in it without waiting, and keeps the descriptor open inside
 * the returned InstanceLock. Each failing step returns an attempt with a null lock; only a refusal
 * because the lock is already held sets heldElsewhere.
 */
#include "platform/store/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

InstanceLockAttempt InstanceLock::acquire(const std::filesystem::path& dataDirectory) {
    std::error_code ec;
    std::filesystem::create_directories(dataDirectory, ec);
    if (ec)
        return {nullptr, false,
                "cannot create the data folder " + dataDirectory.string() + ": " + ec.message()};
    const std::filesystem::path file = dataDirectory / fileName;
    // flock belongs to this open file: a second open, even in this process, is refused.
    const int descriptor = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (descriptor < 0)
        return {nullptr, false,
                "cannot open the lock file " + file.string() + ": " + std::strerror(errno)};
    if (::flock(descriptor, LOCK_EX | LOCK_NB) == 0)
        return {std::unique_ptr<InstanceLock>(new InstanceLock(descriptor)), false, {}};
    // Saved first, because close may change errno before it is compared and printed.
    const int reason = errno;
    ::close(descriptor);
    if (reason == EWOULDBLOCK)
        return {nullptr, true,
                "another daub is already running on the data folder " + dataDirectory.string()};
    return {nullptr, false, "cannot lock " + file.string() + ": " + std::strerror(reason)};
}

// Closing the descriptor gives up the lock; the file itself stays in the folder.
InstanceLock::~InstanceLock() {
    ::close(descriptor_);
}
