/*
 * Wraps POSIX file calls for reading, replacing and renaming files, checking folders and finding
 * the user's data folder. Reading and writing work through a descriptor, so the checks and the
 * data concern the same file even if the path changes meanwhile. Replacing a file goes in a fixed
 * order: fill a temporary neighbour, flush it, rename it over the target, then flush the folder.
 */
#include "platform/system/Files.h"

#include <errno.h>
#include <fcntl.h>
#include <pwd.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

namespace platform {

namespace {
bool writeAll(int fd, std::string_view bytes)
{
    // A write may take only part of the bytes: if 4 of 10 are written, the next pass starts at the
    // fifth with 6 left.
    while (!bytes.empty()) {
        ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

std::string folderOf(const std::string& path)
{
    // "a.txt" gives ".", "/a.txt" gives "/" and "/d/a.txt" gives "/d".
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}
}  // namespace

bool makeDirectory(const std::string& path)
{
    return ::mkdir(path.c_str(), 0700) == 0;
}

bool keepFolderPrivate(const std::string& path, unsigned owner)
{
    // Checked and changed through one descriptor, so the folder cannot be swapped in between.
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return true;
    struct stat info {};
    bool usable = ::fstat(fd, &info) == 0 && info.st_uid == owner;
    // Mode 0755 becomes 0700 and 0550 becomes 0500: the owner's own rights are never widened.
    if (usable && (info.st_mode & 077) != 0) ::fchmod(fd, info.st_mode & 0700);
    ::close(fd);
    return usable;
}

bool keepFolderPrivate(const std::string& path)
{
    return keepFolderPrivate(path, unsigned(::geteuid()));
}

bool pathExists(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

bool isDirectory(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool readFile(const std::string& path, std::string& bytes)
{
    // Non-blocking, so that a FIFO at the path cannot hold the program; it is refused below.
    int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return false;
    }
    // Emptied only once the file is accepted, so a refusal above leaves the caller's bytes alone;
    // a read error below leaves the part read so far.
    bytes.clear();
    char buffer[65536];
    for (;;) {
        ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            ::close(fd);
            return false;
        }
        if (got == 0) break;
        bytes.append(buffer, static_cast<size_t>(got));
    }
    ::close(fd);
    return true;
}

bool writeFileAtomically(const std::string& path, std::string_view bytes)
{
    std::string folder = folderOf(path);
    std::string name = path.substr(path.rfind('/') == std::string::npos ? 0 : path.rfind('/') + 1);
    // Kept in the destination's folder because rename cannot cross file systems. For "/d/save" the
    // template is "/d/.save.XXXXXX", whose last six characters mkostemp replaces in place.
    std::string temporary = folder + "/." + name + ".XXXXXX";
    int fd = ::mkostemp(temporary.data(), O_CLOEXEC);  // 0600, O_EXCL: never an existing file
    if (fd < 0) return false;
    // The first step that fails is the reason; the clean-up must not replace it.
    int error = 0;
    // Flushed before the rename, so that after a crash the final name does not stand for contents
    // that never reached the disk.
    if (!writeAll(fd, bytes) || ::fsync(fd) != 0) error = errno;
    if (::close(fd) != 0 && !error) error = errno;
    if (!error && ::rename(temporary.c_str(), path.c_str()) != 0) error = errno;
    if (error) {
        ::unlink(temporary.c_str());
        // Set again because unlink may have changed it.
        errno = error;
        return false;
    }
    // The rename itself reaches the disk only with the folder.
    int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd >= 0) {
        ::fsync(folderFd);
        ::close(folderFd);
    }
    // The new file is in place by now, so a failed folder flush does not turn the result into a
    // failure.
    return true;
}

bool renameWithoutReplacing(const std::string& from, const std::string& to)
{
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    // Only an unsupported flag or call leads to the fallback; other errors, such as a name already
    // taken, are final.
    if (errno != EINVAL && errno != ENOSYS) return false;
    // A file system without the flag: a hard link is refused just as well when the name is taken.
    if (::link(from.c_str(), to.c_str()) != 0) return false;
    ::unlink(from.c_str());
    return true;
}

std::string folderProblem(const std::string& path, bool forFiles)
{
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) return std::string("it cannot be created (") + std::strerror(errno) + ")";
    // For a link, this second call refills info from the target, so the folder check below judges
    // what the link points to.
    if (S_ISLNK(info.st_mode) && ::stat(path.c_str(), &info) != 0) return "it is a link to nothing";
    if (!S_ISDIR(info.st_mode)) return "something other than a folder is in its place";
    // Creating files in a folder takes both write and search rights, tested here for the effective
    // user, as the real calls would be.
    if (forFiles && ::faccessat(AT_FDCWD, path.c_str(), W_OK | X_OK, AT_EACCESS) != 0) return "it cannot be written to";
    return std::string();
}

std::string userDataHome()
{
    const char* xdg = ::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return xdg;
    const char* home = ::getenv("HOME");
    if (!home || home[0] != '/') {
        // The password database stands in when HOME is unset or relative.
        const passwd* user = ::getpwuid(::getuid());
        home = user ? user->pw_dir : nullptr;
    }
    if (!home || home[0] != '/') return std::string();
    return std::string(home) + "/.local/share";
}

}  // namespace platform
