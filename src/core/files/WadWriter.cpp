/*
 * Collects entries in memory and lays them out as one archive. addEntry() fixes an entry's stored
 * bytes and sizes, while its offset stays 0 until build() assigns it in a copy of the record, once
 * the number of entries and so the directory's length is known. build() leaves the entries
 * unchanged, so more can be added and it can run again.
 */
#include "core/files/WadWriter.h"

#include <zlib.h>

#include <limits>

#include "core/files/WadFormat.h"

std::vector<u8> WadWriter::storedForm(const u8* contents, size_t size, bool bCompress, bool& compressed)
{
    compressed = false;
    if (bCompress && size > 0 && size <= std::numeric_limits<uLong>::max()) {
        uLongf packedSize = compressBound(uLong(size));
        std::vector<u8> packed(packedSize);
        // The packed form must be strictly shorter, because equal sizes are what marks an entry as
        // raw. For 100 bytes, 94 packed ones are kept and 96 are dropped for the raw form.
        if (compress(packed.data(), &packedSize, contents, uLong(size)) == Z_OK && packedSize < 0.95 * double(size)) {
            packed.resize(packedSize);
            compressed = true;
            return packed;
        }
    }
    return std::vector<u8>(contents, contents + size);
}

bool WadWriter::nameFits(const std::string& name)
{
    // A first byte with the top bit set would lose that bit to the key and read back unscrambled.
    return name.size() <= WAD_MAX_NAME_LENGTH && !(!name.empty() && (u8(name[0]) & 0x80));
}

bool WadWriter::addEntry(const std::string& name, const u8* contents, size_t size)
{
    // Contents too long for the 32-bit size field are turned down as well.
    if (!nameFits(name) || size > std::numeric_limits<u32>::max()) return false;
    Entry e;
    bool compressed;
    e.stored = storedForm(contents, size, bCompress, compressed);
    e.record.name = name;
    e.record.uncompressedSize = u32(size);
    e.record.storedSize = u32(e.stored.size());
    entries.push_back(std::move(e));
    return true;
}

bool WadWriter::build(std::vector<u8>& archive, u8 (*filler)(void*), void* fillerContext) const
{
    u64 total = WAD_HEADER_SIZE + u64(WAD_RECORD_SIZE) * entries.size();
    for (const Entry& e : entries) total += e.stored.size();
    // Checked before the output is touched: with total in range, no 32-bit offset below can wrap.
    // The count is held to i32 because the reader takes it as signed.
    if (total > std::numeric_limits<u32>::max() || entries.size() > size_t(std::numeric_limits<i32>::max()))
        return false;

    archive.assign(size_t(total), 0);
    wadWriteU32(archive.data(), WAD_VERSION);
    wadWriteU32(archive.data() + 4, u32(entries.size()));
    // Data starts right after the directory: entries storing 10 and 20 bytes get this offset and
    // this offset plus 10.
    u32 offset = u32(WAD_HEADER_SIZE + WAD_RECORD_SIZE * entries.size());
    u8* record = archive.data() + WAD_HEADER_SIZE;
    for (const Entry& e : entries) {
        WadRecord r = e.record;
        r.offset = offset;
        r.encode(record, filler, fillerContext);
        if (!e.stored.empty()) std::copy(e.stored.begin(), e.stored.end(), archive.begin() + offset);
        offset += u32(e.stored.size());
        record += WAD_RECORD_SIZE;
    }
    return true;
}
