// The data archive's count, offset and size fields at their extremes: a few input bytes choose
// each field of a header and up to four records, and how many bytes of entry data follow (up to
// 3 MB, so that a stored length can back a claimed size beyond 2^31 within zlib's ratio). The
// archive is then read in memory and mounted and read through the file manager.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "FatalAsException.h"
#include "PrivateFolder.h"
#include "SeedCorpus.h"
#include "core/files/FileManager.h"
#include "core/files/InputStream.h"
#include "core/files/WadFormat.h"
#include "core/files/WadReader.h"

namespace {

constexpr size_t MAX_RECORDS = 4;
constexpr u32 MAX_DATA = 3u << 20;

// Reads the input front to back; past its end every field reads 0.
struct Fields {
    const u8* data;
    size_t size, at = 0;
    u8 byte() { return at < size ? data[at++] : 0; }
    u32 word()
    {
        u32 v = 0;
        for (int i = 0; i < 4; i++) v |= u32(byte()) << (8 * i);
        return v;
    }
};

// A field near one of its interesting values: small, near the data's end, near 2^31 or near 2^32.
u32 sizeField(Fields& in, u32 dataEnd)
{
    const u8 kind = in.byte();
    const u32 delta = in.word() % 4096;
    switch (kind % 5) {
    case 0: return delta;
    case 1: return dataEnd - std::min(delta, dataEnd);
    case 2: return 0x80000000u - 2048 + delta;
    case 3: return 0xFFFFFFFFu - delta;
    default: return in.word();
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    catchFatalErrors();
    plantSeeds(*argc, *argv, {std::vector<u8>(64, 0), std::vector<u8>(64, 1), std::vector<u8>(64, 0xFF)});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size)
{
    Fields in{data, size};
    const u32 recordCount = 1 + in.byte() % MAX_RECORDS;
    const u32 dataLength = in.word() % MAX_DATA;
    const u32 directoryEnd = WAD_HEADER_SIZE + recordCount * WAD_RECORD_SIZE;
    const u32 archiveEnd = directoryEnd + dataLength;

    std::vector<u8> archive(archiveEnd, 0);
    wadWriteU32(archive.data(), WAD_VERSION);
    const u8 countKind = in.byte();
    wadWriteU32(archive.data() + 4, countKind < 200 ? recordCount : sizeField(in, recordCount));
    for (u32 r = 0; r < recordCount; r++) {
        u8* record = archive.data() + WAD_HEADER_SIZE + r * WAD_RECORD_SIZE;
        record[0] = u8('a' + r);  // a plain name of one letter: every entry can be asked for by name
        wadWriteU32(record + 80, sizeField(in, archiveEnd));
        wadWriteU32(record + 84, sizeField(in, archiveEnd));
        wadWriteU32(record + 88, sizeField(in, archiveEnd));
    }
    // The rest of the input is the start of the entry data (a zlib stream, perhaps).
    std::copy(data + std::min(in.at, size), data + std::min(size, in.at + dataLength), archive.begin() + directoryEnd);

    WadReader reader;
    std::string error;
    if (reader.open(archive.data(), archive.size(), error)) {
        std::vector<u8> contents;
        for (const WadRecord& r : reader.records()) reader.extract(r, contents);
    }

    const std::string path = PrivateFolder::instance().file("sizes.dat");
    if (!PrivateFolder::write(path, archive.data(), archive.size())) __builtin_trap();
    FileManager manager;
    try {
        manager.useWad(path);
        for (u32 r = 0; r < recordCount; r++) {
            const std::string name(1, char('a' + r));
            if (!manager.exists(name)) continue;
            u32 length = 0;
            std::unique_ptr<InputStream> stream = manager.open(name, &length);
            std::vector<u8> bytes(std::min<u32>(length, 1u << 16));
            stream->read(bytes.data(), i32(bytes.size()));
        }
    } catch (const FuzzFatal&) {
    }
    return 0;
}
