#pragma once
// A packed save file: a 64-byte header (tag, version text, MD5 seal) and the zlib-compressed block.
// The seal covers an integrity value made from the file's name and version, so a damaged, edited,
// renamed or foreign file never loads and its caller keeps its defaults.
#include <string>

#include "core/Types.h"

constexpr u32 PACKED_HEADER_SIZE = 64;
constexpr u32 PACKED_TAG_SIZE = 32;
constexpr u32 PACKED_VERSION_SIZE = 16;
constexpr u32 PACKED_DIGEST_OFFSET = 48;
constexpr const char* PACKED_TAG = "ZK4";
constexpr const char* PACKED_VERSION = "2.80int";
// The saved blocks are 864 and 208 bytes: a file or a block far larger than that is not ours, and
// is refused before anything of its size is allocated.
constexpr u32 PACKED_MAX_DATA_SIZE = 16 * 1024;
constexpr u32 PACKED_MAX_FILE_SIZE = 16 * 1024;

// The integrity value: a 32-bit multiplicative hash over the text's bytes taken as signed.
u32 hashString(const std::string& text);

class PackedFile {
public:
    PackedFile() = default;
    virtual ~PackedFile();
    PackedFile(const PackedFile&) = delete;
    PackedFile& operator=(const PackedFile&) = delete;

    // The whole file's bytes into pData; false (and no data) when compression fails.
    bool pack(const void* data, u32 length, u32 integrity);
    // Writes pData to a temporary file beside path and renames it over path, so a failed
    // save keeps the previous file. False when nothing was written (the failure is said once per file).
    bool writeFile(const std::string& path);
    // Reads the whole file and unpacks it; false on any failure. bUnreadable tells a file that could
    // not be read at all (no right, not a regular file, too large) from one read and found damaged.
    bool readFile(const std::string& path, u32 integrity, u32 expectedSize = 0);
    // Checks the seal and inflates; on success pData and size hold the user data. With an
    // expected size, a block recording any other length is refused before it is inflated.
    bool unpack(const u8* bytes, u32 length, u32 integrity, u32 expectedSize = 0);

    u8* pData = nullptr;
    u32 size = 0;
    // Why the last read or unpack failed, for the log; null after a success.
    const char* failure = nullptr;
    bool bUnreadable = false;

private:
    void release();
    bool fail(const char* why);
    bool failUnread(const std::string& why);

    std::string unreadReason;
};
