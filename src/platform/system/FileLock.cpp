/*
 * Holds an exclusive advisory lock for as long as one descriptor stays open, so release only has
 * to close it, and both acquire and the destructor go through release.
 */
#include "platform/system/FileLock.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

FileLock::~FileLock()
{
    release();
}

bool FileLock::acquire(const std::string& path)
{
    release();
    // Never truncates, and a FIFO planted at the path does not hold the start.
    const int file = open(path.c_str(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (file < 0) return true;
    struct stat info {};
    if (fstat(file, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != geteuid()) {
        close(file);
        return true;
    }
    if (flock(file, LOCK_EX | LOCK_NB) != 0) {
        // Read before close, which may overwrite errno; only a lock held elsewhere makes the
        // result false.
        const bool held = errno == EWOULDBLOCK;
        close(file);
        return !held;
    }
    fd = file;
    return true;
}

void FileLock::release()
{
    if (fd < 0) return;
    close(fd);
    fd = -1;
}

}  // namespace platform
