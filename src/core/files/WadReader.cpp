/*
 * Turns archive bytes into checked directory records and unpacks single entries from them. open()
 * runs the static steps in order (header, count, records), since each step relies on the one
 * before having bounded what it reads. Only a pointer to the archive is kept, so the caller's
 * buffer must stay valid for as long as entries are extracted.
 */
#include "core/files/WadReader.h"

#include <zlib.h>

#include "core/files/WadFormat.h"

WadReader::Header WadReader::parseHeader(const u8* header)
{
    Header h;
    h.version = wadReadU32(header);
    h.count = i32(wadReadU32(header + 4));
    return h;
}

const char* WadReader::checkCount(i32 count, u64 archiveSize)
{
    if (count < 0) return "entry count is negative";
    if (count == 0) return nullptr;
    // Computed in 64 bits because the product can exceed 32: 50,000,000 records of 92 bytes
    // already make 4,600,000,000.
    if (WAD_HEADER_SIZE + u64(WAD_RECORD_SIZE) * u64(count) > archiveSize) return "directory runs past the end of the archive";
    return nullptr;
}

const char* WadReader::parseRecords(const u8* records, i32 count, u64 archiveSize, std::vector<WadRecord>& out)
{
    for (i32 i = 0; i < count; i++) {
        WadRecord r = WadRecord::decode(records + size_t(i) * WAD_RECORD_SIZE);
        // Records decoded before the bad one stay in out; open() clears them.
        if (const char* why = r.checkAgainst(archiveSize)) return why;
        out.push_back(std::move(r));
    }
    return nullptr;
}

bool WadReader::extract(const WadRecord& r, const u8* stored, std::vector<u8>& out)
{
    if (!r.isCompressed()) {
        out.assign(stored, stored + r.storedSize);
        return true;
    }
    out.resize(r.uncompressedSize);
    uLongf length = r.uncompressedSize;
    // zlib wants a valid pointer even for an empty output buffer.
    u8 none = 0;
    if (uncompress(out.empty() ? &none : out.data(), &length, stored, r.storedSize) != Z_OK) return false;
    // A stream that ends early still gives Z_OK, with length lowered to the bytes produced, so the
    // length is compared too.
    return length == r.uncompressedSize;
}

bool WadReader::open(const u8* archive, size_t size, std::string& error)
{
    data = archive;
    entries.clear();
    if (size < WAD_HEADER_SIZE) {
        error = "archive is shorter than its header";
        return false;
    }
    Header h = parseHeader(archive);
    if (h.version != WAD_VERSION) {
        error = "archive is not of version 2";
        return false;
    }
    const char* why = checkCount(h.count, size);
    if (!why && h.count > 0) why = parseRecords(archive + WAD_HEADER_SIZE, h.count, size, entries);
    if (why) {
        error = why;
        entries.clear();
        return false;
    }
    return true;
}
