#pragma once
// Packs a folder into a data archive: every regular file below it, named by its path relative to
// the folder with "/" separators, sorted byte-wise so the same folder always gives the same bytes.
#include <string>

class WadPacker {
public:
    // Writes the archive to a temporary file renamed over output, so a failed run keeps an older
    // archive. False with a message in error when a name is too long or a file cannot be read or written.
    static bool packFolder(const std::string& output, const std::string& folder, std::string& error,
                           size_t* entryCount = nullptr);
};
