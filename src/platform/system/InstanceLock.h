#pragma once
// Marks the running instance with a lock file that holds its process id, so that a second start
// with the stop option can find it and ask it to close. The lock is an advisory file lock held for
// the whole run: a file left by a crashed run is not locked and is ignored.
#include <string>

#include <sys/types.h>

namespace platform {

class InstanceLock {
public:
    InstanceLock() = default;
    ~InstanceLock();

    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // Creates or takes over the lock file (for the user alone, never through a link) and writes the
    // process id into it; false when the file cannot be used or another instance holds it.
    bool acquire(const std::string& path);
    // The last acquire failed because a running instance holds the lock.
    bool heldElsewhere() const { return heldByAnother; }
    // Removes the lock file and lets go of the lock.
    void release();

    // Releases whichever lock this process holds; the fatal exit calls it.
    static void releaseHeldLock();

    // The process id held by a running instance's lock file at path; 0 when none runs.
    static pid_t findRunningInstance(const std::string& path);
    // Asks the instance that holds the lock to close (SIGTERM); false when none runs.
    static bool requestStop(const std::string& path);

private:
    int fd = -1;
    std::string lockPath;
    bool heldByAnother = false;
};

}  // namespace platform
