#pragma once
// Decodes a version 2 data archive: header, directory and entries, checking every count, offset
// and size against the archive's length so a damaged file is reported, never read past its end.
// The file manager uses the static steps on its stream; tools and tests read whole archives in memory.
#include <string>
#include <vector>

#include "core/Types.h"
#include "core/files/WadRecord.h"

class WadReader {
public:
    struct Header {
        u32 version = 0;
        i32 count = 0;  // signed as stored: zero means no records, a negative count a damaged archive
    };

    static Header parseHeader(const u8* header);
    // Null when count records fit an archive of archiveSize bytes; otherwise why not.
    static const char* checkCount(i32 count, u64 archiveSize);
    // Decodes count records, each checked against archiveSize. Null on success, else the reason.
    static const char* parseRecords(const u8* records, i32 count, u64 archiveSize, std::vector<WadRecord>& out);
    // Inflates a compressed entry's stored bytes; false unless zlib succeeds with exactly the
    // recorded length. Raw entries are copied.
    static bool extract(const WadRecord& r, const u8* stored, std::vector<u8>& out);

    // Whole archive in memory. False with error set when it is damaged or of another version.
    bool open(const u8* archive, size_t size, std::string& error);
    const std::vector<WadRecord>& records() const { return entries; }
    bool extract(const WadRecord& r, std::vector<u8>& out) const { return extract(r, data + r.offset, out); }

private:
    const u8* data = nullptr;
    std::vector<WadRecord> entries;
};
