#pragma once
// Files a fuzz target must hand over by path live in a folder of its own, made for this process
// alone (mkdtemp, 0700) and removed at exit; they are written without following links.
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/Types.h"

class PrivateFolder {
public:
    // Never destroyed, so that the removal at exit still knows the path.
    static const PrivateFolder& instance()
    {
        static const PrivateFolder* folder = new PrivateFolder();
        return *folder;
    }

    std::string file(const std::string& name) const { return root + "/" + name; }

    // Replaces the file with the bytes; false when it cannot be written whole.
    static bool write(const std::string& path, const u8* data, size_t size)
    {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) return false;
        size_t done = 0;
        while (done < size) {
            const ssize_t wrote = ::write(fd, data + done, size - done);
            if (wrote <= 0) break;
            done += size_t(wrote);
        }
        return ::close(fd) == 0 && done == size;
    }

private:
    PrivateFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "zk4-fuzz.XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        root = pattern;
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(instance().root, ignored);
        });
    }

    std::string root;
};
