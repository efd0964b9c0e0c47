#include "platform/system/InstanceLock.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// Only a regular file of our own counts: anything else may have been planted.
bool isOwnRegularFile(int fd)
{
    struct stat info {};
    return fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == geteuid();
}

pid_t readProcessId(int fd)
{
    char text[32] = {};
    const ssize_t length = pread(fd, text, sizeof text - 1, 0);
    if (length <= 0) return 0;
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(text, &end, 10);
    if (errno != 0 || end == text || (*end != '\0' && *end != '\n')) return 0;
    // Never signal the process group (0, negative), init, or ourselves.
    if (value <= 1 || value == getpid()) return 0;
    return static_cast<pid_t>(value);
}

// The lock this process holds, released on the fatal exit too, which runs no destructors.
InstanceLock* heldLock = nullptr;

}  // namespace

InstanceLock::~InstanceLock()
{
    release();
}

bool InstanceLock::acquire(const std::string& path)
{
    release();
    heldByAnother = false;
    const int file = open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (file < 0) return false;
    if (!isOwnRegularFile(file)) {
        close(file);
        return false;
    }
    if (flock(file, LOCK_EX | LOCK_NB) != 0) {
        heldByAnother = errno == EWOULDBLOCK;
        close(file);
        return false;
    }
    char text[32];
    const int length = std::snprintf(text, sizeof text, "%ld\n", static_cast<long>(getpid()));
    if (ftruncate(file, 0) != 0 || pwrite(file, text, static_cast<size_t>(length), 0) != length) {
        close(file);
        return false;
    }
    fd = file;
    lockPath = path;
    heldLock = this;
    return true;
}

void InstanceLock::release()
{
    if (fd < 0) return;
    if (heldLock == this) heldLock = nullptr;
    unlink(lockPath.c_str());
    close(fd);
    fd = -1;
    lockPath.clear();
}

void InstanceLock::releaseHeldLock()
{
    if (heldLock) heldLock->release();
}

pid_t InstanceLock::findRunningInstance(const std::string& path)
{
    // Non-blocking: a FIFO planted at the path must not hold the stop request.
    const int file = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (file < 0) return 0;
    pid_t pid = 0;
    // A lock we can take means nobody holds it: the file is stale.
    if (isOwnRegularFile(file) && flock(file, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK)
        pid = readProcessId(file);
    close(file);
    return pid;
}

bool InstanceLock::requestStop(const std::string& path)
{
    const pid_t pid = findRunningInstance(path);
    return pid > 0 && kill(pid, SIGTERM) == 0;
}

}  // namespace platform
