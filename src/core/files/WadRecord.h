#pragma once
// One 92-byte directory record of the data archive, decoded.
#include <string>

#include "core/Types.h"

struct WadRecord {
    std::string name;
    u32 offset = 0;
    u32 uncompressedSize = 0;
    u32 storedSize = 0;

    bool isCompressed() const { return storedSize != uncompressedSize; }

    // Unscrambles the name field when its first byte has the top bit set; the name stops at the
    // first NUL and never runs past the 80-byte field, so a field without a NUL still decodes safely.
    static WadRecord decode(const u8* record);

    // Writes the record with the name scrambled. The bytes after the name's NUL come from filler.
    // The name must be at most WAD_MAX_NAME_LENGTH bytes (the writer rejects longer ones).
    void encode(u8* record, u8 (*filler)(void*), void* fillerContext) const;

    // Null when the record fits an archive of archiveSize bytes; otherwise why it does not.
    const char* checkAgainst(u64 archiveSize) const;
};
