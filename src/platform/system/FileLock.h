#pragma once
// An advisory lock on a file that one running instance writes (its log), held for the whole run,
// so that another instance does not open the same file over it. The file's content is left alone.
#include <string>

namespace platform {

class FileLock {
public:
    FileLock() = default;
    ~FileLock();

    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Locks the file, creating it empty (for the user alone) when missing; false only when another
    // process holds the lock. A path that cannot be locked (a link, not a regular file, another
    // user's file) is left to whoever opens it later, which refuses it.
    bool acquire(const std::string& path);
    void release();

private:
    int fd = -1;
};

}  // namespace platform
