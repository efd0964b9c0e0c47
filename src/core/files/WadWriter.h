#pragma once
// Builds a version 2 data archive in memory: the directory with scrambled names, then the entry
// data in record order. Used by the file manager's creation mode and by the packer.
#include <string>
#include <vector>

#include "core/Types.h"
#include "core/files/WadRecord.h"

class WadWriter {
public:
    explicit WadWriter(bool bCompress) : bCompress(bCompress) {}

    // Adds one entry; the compression decision is made here, once, so the record and the data
    // written for it always agree. False (nothing added) when the name does not fit the record.
    bool addEntry(const std::string& name, const u8* contents, size_t size);

    // At most 79 bytes, and a first byte below 0x80 (plain ASCII) so the reader can tell it was scrambled.
    static bool nameFits(const std::string& name);

    size_t entryCount() const { return entries.size(); }
    const WadRecord& record(size_t i) const { return entries[i].record; }

    // The whole archive; false when it would not fit the format's 32-bit offsets.
    // Filler supplies the name-field bytes after each NUL (none: zero bytes, for reproducible output).
    bool build(std::vector<u8>& archive, u8 (*filler)(void*) = nullptr, void* fillerContext = nullptr) const;

    // The bytes an entry is stored as: zlib's compress output when that is under 95% of the raw
    // length, else the raw bytes themselves (compressed is false then).
    static std::vector<u8> storedForm(const u8* contents, size_t size, bool bCompress, bool& compressed);

private:
    struct Entry {
        WadRecord record;
        std::vector<u8> stored;
    };
    bool bCompress;
    std::vector<Entry> entries;
};
