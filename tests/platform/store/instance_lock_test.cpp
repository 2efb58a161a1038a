// One game per data folder: the lock is refused to a second holder, in another process or this
// one, and freed when its holder ends, however it ends.
#include "platform/store/instance_lock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/store/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// A child process that holds the folder's lock until it is killed.
class LockHolder {
public:
    // Returns only after the child has reported its attempt, so holds() is settled and the test
    // needs no waiting of its own.
    explicit LockHolder(const fs::path& folder) {
        int ready[2];
        if (pipe(ready) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(ready[0]);
            const InstanceLockAttempt attempt = InstanceLock::acquire(folder);
            const char held = attempt.lock ? 'h' : 'x';
            if (::write(ready[1], &held, 1) != 1) _exit(1);
            // The child must never leave the constructor, or it would run the rest of the test as
            // a second copy. The loop is there because pause() returns after a handled signal.
            for (;;) pause();
        }
        // With the parent's write end closed, a child that dies before reporting ends the read
        // with 0 bytes instead of blocking it.
        close(ready[1]);
        char held = 0;
        holds_ = ::read(ready[0], &held, 1) == 1 && held == 'h';
        close(ready[0]);
    }
    ~LockHolder() { kill(); }
    bool holds() const { return holds_; }
    void kill() {
        // Covers a failed pipe or fork and the destructor's second call. It must stay: kill with a
        // pid of -1 signals every process the caller may signal.
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        // Waits until the child is really gone, so the next attempt at the lock does not race with
        // its end.
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    bool holds_ = false;
};

TEST(InstanceLock, ASecondProcessIsRefusedUntilTheHolderIsKilled) {
    TempFolder folder;
    LockHolder holder(folder.path());
    ASSERT_TRUE(holder.holds());

    const InstanceLockAttempt refused = InstanceLock::acquire(folder.path());
    EXPECT_FALSE(refused.lock);
    EXPECT_TRUE(refused.heldElsewhere);
    EXPECT_NE(refused.error.find("already running"), std::string::npos) << refused.error;
    EXPECT_NE(refused.error.find(folder.path().string()), std::string::npos) << refused.error;

    holder.kill();
    EXPECT_TRUE(InstanceLock::acquire(folder.path()).lock);
}

TEST(InstanceLock, IsHeldUntilDestroyedAndThenFree) {
    TempFolder folder;
    InstanceLockAttempt first = InstanceLock::acquire(folder.path() / "new" / "daub");
    ASSERT_TRUE(first.lock) << first.error;
    // Same process, same folder: a lock owned by the process as a whole, such as a POSIX record
    // lock, would let this attempt through.
    EXPECT_TRUE(InstanceLock::acquire(folder.path() / "new" / "daub").heldElsewhere);
    first.lock.reset();
    EXPECT_TRUE(InstanceLock::acquire(folder.path() / "new" / "daub").lock);
}

TEST(InstanceLock, OtherFoldersAreNotHeld) {
    TempFolder one, two;
    const InstanceLockAttempt first = InstanceLock::acquire(one.path());
    ASSERT_TRUE(first.lock);
    EXPECT_TRUE(InstanceLock::acquire(two.path()).lock);
}

TEST(InstanceLock, ALockFileThatIsASymbolicLinkIsAnErrorAndNotFollowed) {
    TempFolder folder, outside;
    // The target does not exist, so an open that followed the link could create "elsewhere", and
    // the outside folder would no longer be empty.
    fs::create_symlink(outside.path() / "elsewhere", folder.path() / InstanceLock::fileName);
    const InstanceLockAttempt attempt = InstanceLock::acquire(folder.path());
    EXPECT_FALSE(attempt.lock);
    // A lock file that cannot be used must not be mistaken for a running game.
    EXPECT_FALSE(attempt.heldElsewhere);
    EXPECT_NE(attempt.error.find((folder.path() / InstanceLock::fileName).string()),
              std::string::npos)
        << attempt.error;
    EXPECT_TRUE(fs::is_empty(outside.path()));
}

}  // namespace
