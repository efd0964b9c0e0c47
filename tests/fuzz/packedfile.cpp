// Loading a packed save file: as it stands (the seal check), and resealed so that the block's
// length checks and inflation are reached too.
#include <cstring>

#include "SeedCorpus.h"
#include "core/files/MD5.h"
#include "core/files/PackedFile.h"

namespace {
const u32 integrity = hashString("ZK4.hst2.80int");
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    Seeds seeds;
    for (u32 n : {1u, 208u, 864u}) {
        std::vector<u8> block(n);
        for (u32 i = 0; i < n; i++) block[i] = u8(i * 13);
        PackedFile p;
        p.pack(block.data(), n, integrity);
        seeds.emplace_back(p.pData, p.pData + p.size);
    }
    plantSeeds(*argc, *argv, seeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size)
{
    PackedFile asStored;
    asStored.unpack(data, u32(size), integrity);

    if (size >= PACKED_HEADER_SIZE) {
        std::vector<u8> resealed(data, data + size);
        MD5Digest d = checksumMD5(integrity, resealed.data() + PACKED_HEADER_SIZE, size - PACKED_HEADER_SIZE);
        std::memcpy(resealed.data() + PACKED_DIGEST_OFFSET, d.data(), d.size());
        PackedFile p;
        p.unpack(resealed.data(), u32(resealed.size()), integrity);
    }
    return 0;
}
