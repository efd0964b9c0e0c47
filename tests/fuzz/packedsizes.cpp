// A packed save's recorded length at its extremes: a few input bytes choose the length the block
// records and how long the sealed block is (up to 5 MB, so that zlib's ratio cannot rule out a
// length near 2^32); the rest is the compressed data. The file is sealed, so every check after
// the seal is reached, and read both from memory and from disk.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "PrivateFolder.h"
#include "SeedCorpus.h"
#include "core/MD5.h"
#include "core/PackedFile.h"

namespace {
const u32 integrity = hashString("ZK4.hst2.80int");
constexpr u32 MAX_BLOCK = 5u << 20;

u32 word(const u8* p) { return u32(p[0]) | u32(p[1]) << 8 | u32(p[2]) << 16 | u32(p[3]) << 24; }
}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    std::vector<u8> seed(9, 0);
    seed[0] = 0x60;
    seed[1] = 0x03;  // 864
    plantSeeds(*argc, *argv, {seed, std::vector<u8>(9, 0xFF)});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size)
{
    if (size < 9) return 0;
    // Byte 8 picks the recorded length's region: as given, or just below 2^32 or 2^31.
    u32 recorded = word(data);
    if (data[8] % 3 == 1) recorded = 0xFFFFFFFFu - recorded % 256;
    if (data[8] % 3 == 2) recorded = 0x80000000u - recorded % 256;
    const size_t payload = size - 9;
    // Mostly small blocks, which run fast; one in 32 large enough for any recorded length.
    const u32 padding = (data[8] & 0x7C) == 0x7C ? word(data + 4) % MAX_BLOCK : word(data + 4) % 4096;
    const size_t blockLength = std::max<size_t>(4 + payload, padding);

    std::vector<u8> file(PACKED_HEADER_SIZE + blockLength, 0);
    u8* block = file.data() + PACKED_HEADER_SIZE;
    for (int i = 0; i < 4; i++) block[i] = u8(recorded >> (8 * i));
    std::memcpy(block + 4, data + 9, payload);
    const MD5Digest digest = checksumMD5(integrity, block, blockLength);
    std::memcpy(file.data() + PACKED_DIGEST_OFFSET, digest.data(), digest.size());

    for (u32 expected : {0u, 864u}) {
        PackedFile p;
        p.unpack(file.data(), u32(file.size()), integrity, expected);
    }
    // From disk as well, where the file's size is checked before it is read.
    if (file.size() <= 4 * PACKED_MAX_FILE_SIZE) {
        const std::string path = PrivateFolder::instance().file("ZK4.hst");
        if (!PrivateFolder::write(path, file.data(), file.size())) __builtin_trap();
        PackedFile fromDisk;
        fromDisk.readFile(path, integrity);
    }
    return 0;
}
