#include "core/files/FileStream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>

FileStream::FileStream(const std::string& fileName, i32 mode)
{
    if (mode & FILESTREAM_READ) {
        size = -1;
        int fd = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return;
        struct stat info {};
        if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size > INT_MAX) {
            ::close(fd);
            return;
        }
        file = ::fdopen(fd, "rb");
        if (!file) {
            ::close(fd);
            return;
        }
        size = static_cast<i32>(info.st_size);
        bOk = true;
    } else if (mode & FILESTREAM_WRITE) {
        int fd = ::open(fileName.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) return;
        file = ::fdopen(fd, "wb");
        if (!file) {
            ::close(fd);
            return;
        }
        bOk = true;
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
