#include "core/files/FileStream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

namespace {
// Why a file of this kind is not read as a whole file; null for a regular file of readable size.
const char* unreadableKind(const struct stat& info)
{
    if (S_ISDIR(info.st_mode)) return "it is a folder";
    if (!S_ISREG(info.st_mode)) return "it is not a regular file";
    if (info.st_size > INT_MAX) return "it is larger than 2 GiB";
    return nullptr;
}
// Why a path is not written as a file; null for a regular file.
const char* unwritableKind(const struct stat& info)
{
    if (S_ISLNK(info.st_mode)) return "it is a symbolic link";
    if (S_ISDIR(info.st_mode)) return "it is a folder";
    if (!S_ISREG(info.st_mode)) return "it is not a regular file";
    return nullptr;
}
std::string openError()
{
    return std::string("it cannot be opened (") + std::strerror(errno) + ")";
}
}  // namespace

void FileStream::openForReading(const std::string& fileName)
{
    // What the path is decides before anything opens it: a FIFO would block the open, a device may
    // act on being opened. The open does not wait either, in case the path was swapped in between.
    struct stat info {};
    if (::stat(fileName.c_str(), &info) != 0) {
        failure = openError();
        return;
    }
    if (const char* kind = unreadableKind(info)) {
        failure = kind;
        return;
    }
    const int fd = ::open(fileName.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        failure = openError();
        return;
    }
    const char* kind = ::fstat(fd, &info) == 0 ? unreadableKind(info) : "it cannot be examined";
    if (!kind && ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) kind = "it cannot be read";
    if (!kind && !(file = ::fdopen(fd, "rb"))) kind = "it cannot be read";
    if (kind) {
        failure = kind;
        ::close(fd);
        return;
    }
    size = static_cast<i32>(info.st_size);
    bOk = true;
}

void FileStream::openForWriting(const std::string& fileName)
{
    // As for reading, what is already at the path decides first: a FIFO would block the open until
    // a reader came, and a link is not followed. The open does not wait either, in case of a swap.
    struct stat info {};
    if (::lstat(fileName.c_str(), &info) == 0) {
        if (const char* kind = unwritableKind(info)) {
            failure = kind;
            return;
        }
    }
    const int fd = ::open(fileName.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0) {
        failure = errno == ELOOP ? "it is a symbolic link" : openError();
        return;
    }
    const char* kind = ::fstat(fd, &info) == 0 ? unwritableKind(info) : "it cannot be examined";
    if (!kind && ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) kind = "it cannot be written";
    if (!kind && !(file = ::fdopen(fd, "wb"))) kind = "it cannot be written";
    if (kind) {
        failure = kind;
        ::close(fd);
        return;
    }
    bOk = true;
}

FileStream::FileStream(const std::string& fileName, i32 mode)
{
    if (mode & FILESTREAM_READ) {
        size = -1;
        openForReading(fileName);
    } else if (mode & FILESTREAM_WRITE) {
        openForWriting(fileName);
    }
}

FileStream::~FileStream()
{
    close();
}

bool FileStream::close()
{
    const bool flushed = !file || std::fclose(file) == 0;
    file = nullptr;
    bOk = false;
    return flushed;
}

i32 FileStream::read(void* buffer, i32 count)
{
    if (!bOk) return -1;
    if (count <= 0) return 0;
    return static_cast<i32>(std::fread(buffer, 1, static_cast<size_t>(count), file));
}

bool FileStream::write(const void* bytes, i32 count)
{
    if (!bOk) return false;
    if (count <= 0) return true;
    return std::fwrite(bytes, 1, static_cast<size_t>(count), file) == static_cast<size_t>(count);
}

bool FileStream::writeLine(const std::string& text)
{
    if (!bOk) return false;
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size() &&
                         std::fwrite("\r\n", 1, 2, file) == 2;
    return std::fflush(file) == 0 && written;
}

bool FileStream::seek(i32 offset)
{
    if (!bOk || offset < 0) return false;
    return std::fseek(file, offset, SEEK_SET) == 0;
}
