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
#include "core/files/MD5.h"
#include "core/files/PackedFile.h"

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
    std::vector<u8> large = {0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x48, 0x00, 0x7D};  // 0xFFFFFFFF in 4.5 MB
    plantSeeds(*argc, *argv, {seed, large});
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

    PackedFile p;
    p.unpack(file.data(), u32(file.size()), integrity);
    if (blockLength <= 4096) p.unpack(file.data(), u32(file.size()), integrity, 864);  // sealing megabytes twice is slow
    // From disk as well, where the file's size is checked before it is read: beyond the cap, the
    // cap and a byte are as good as megabytes (and every input takes the same path).
    const std::string path = PrivateFolder::instance().file("ZK4.hst");
    const size_t written = std::min<size_t>(file.size(), PACKED_MAX_FILE_SIZE + 1);
    if (!PrivateFolder::write(path, file.data(), written)) __builtin_trap();
    PackedFile fromDisk;
    fromDisk.readFile(path, integrity);
    return 0;
}
