/*
 * Converts a directory record between its stored bytes and its fields, and checks the decoded
 * numbers. The name field comes first, followed by three 32-bit values. decode() does not judge
 * what it reads, so checkAgainst() has to pass before the offset and sizes are used.
 */
#include "core/files/WadRecord.h"

#include <cstring>

#include "core/engine/ErrorManager.h"
#include "core/files/WadFormat.h"

WadRecord WadRecord::decode(const u8* record)
{
    u8 field[WAD_NAME_FIELD_SIZE];
    std::memcpy(field, record, sizeof field);
    if (field[0] & 0x80)
        for (u8& b : field) b ^= WAD_NAME_KEY;
    const void* nul = std::memchr(field, 0, sizeof field);
    size_t length = nul ? size_t(static_cast<const u8*>(nul) - field) : sizeof field;

    WadRecord r;
    r.name.assign(reinterpret_cast<const char*>(field), length);
    r.offset = wadReadU32(record + 80);
    r.uncompressedSize = wadReadU32(record + 84);
    r.storedSize = wadReadU32(record + 88);
    return r;
}

void WadRecord::encode(u8* record, u8 (*filler)(void*), void* fillerContext) const
{
    QEL_ASSERT(name.size() <= WAD_MAX_NAME_LENGTH);
    // Fills the whole field first, so the filler is called 80 times whatever the name's length.
    // The name and its NUL then overwrite the start, and the key is applied last, over the filler
    // bytes too.
    for (u32 i = 0; i < WAD_NAME_FIELD_SIZE; i++) record[i] = filler ? filler(fillerContext) : 0;
    std::memcpy(record, name.data(), name.size());
    record[name.size()] = 0;
    for (u32 i = 0; i < WAD_NAME_FIELD_SIZE; i++) record[i] ^= WAD_NAME_KEY;
    wadWriteU32(record + 80, offset);
    wadWriteU32(record + 84, uncompressedSize);
    wadWriteU32(record + 88, storedSize);
}

const char* WadRecord::checkAgainst(u64 archiveSize) const
{
    // Added in 32 bits, offset 0xFFFFFFF0 plus 0x20 stored bytes would wrap to 0x10 and pass.
    if (u64(offset) + storedSize > archiveSize) return "entry data runs past the end of the archive";
    if (uncompressedSize > WAD_MAX_ENTRY_SIZE) return "entry claims a size larger than any file it may hold";
    // The constant 64 leaves room for tiny entries: with 0 stored bytes, a claim of 64 passes this
    // test and 65 fails.
    if (isCompressed() && u64(uncompressedSize) > u64(storedSize) * WAD_MAX_INFLATE_RATIO + 64)
        return "entry claims an impossible uncompressed size";
    return nullptr;
}
