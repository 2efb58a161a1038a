#pragma once
// One game per data folder: a second game on the same folder would race the first one's writes
// to the store. The lock is the operating system's, on a file of the folder, so it ends with the
// process however that ends (a kill included) and leaves nothing stale behind.
#include <filesystem>
#include <memory>
#include <string>

class InstanceLock;

struct InstanceLockAttempt {
    std::unique_ptr<InstanceLock> lock;  // empty when the folder is not ours
    bool heldElsewhere = false;          // then: another process holds it (else `error` says why)
    std::string error;                   // what is wrong, naming the folder or file
};

class InstanceLock {
public:
    static constexpr std::string_view fileName = "daub.lock";

    // Creates the folder when missing; holds the folder until the lock is destroyed.
    static InstanceLockAttempt acquire(const std::filesystem::path& dataDirectory);

    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

private:
    explicit InstanceLock(int descriptor) : descriptor_(descriptor) {}
    int descriptor_;
};
