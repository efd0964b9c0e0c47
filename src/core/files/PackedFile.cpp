/*
 * Packs a block of data into a sealed, compressed file image and turns such an image back into
 * data. pack compresses, seals and adds the header, and writeFile stores the result; readFile
 * loads a file and hands its bytes to unpack, which checks the seal before it reads any field of
 * the block. Both directions leave their result in pData, which the object owns: after pack it
 * holds the file image, after unpack the user data. Each new pack or read frees the previous
 * result.
 */
#include "core/files/PackedFile.h"

#include <zlib.h>

#include <cstring>
#include <memory>

#include "core/files/DataFolders.h"
#include "core/files/FileStream.h"
#include "core/files/MD5.h"

namespace {

constexpr u32 HASH_START = 0x811C9DC5u;
constexpr u32 HASH_MULTIPLIER = 0x01000193u;
// zlib cannot expand data by more than about 1032:1; a larger recorded length is not ours.
constexpr u64 MAX_INFLATE_RATIO = 1032;

u32 readU32(const u8* p) { return u32(p[0]) | u32(p[1]) << 8 | u32(p[2]) << 16 | u32(p[3]) << 24; }

}  // namespace

// Bytes from 0x80 up count as negative, whatever the platform's plain char is: 0xFF adds
// 0xFFFFFFFF, which subtracts 1 modulo 2^32. An empty text gives HASH_START.
u32 hashString(const std::string& text)
{
    u32 hash = HASH_START;
    for (char c : text) hash = hash * HASH_MULTIPLIER + u32(i32(static_cast<signed char>(c)));
    return hash;
}

PackedFile::~PackedFile()
{
    release();
}

void PackedFile::release()
{
    delete[] pData;
    pData = nullptr;
    size = 0;
}

bool PackedFile::pack(const void* data, u32 length, u32 integrity)
{
    release();
    // The worst-case size, so compress cannot run out of room. compressedSize goes in as the
    // capacity and comes back as the real length; the 4 bytes in front hold the uncompressed
    // length.
    uLongf compressedSize = compressBound(length);
    std::unique_ptr<u8[]> block(new u8[4 + compressedSize]);
    if (compress(block.get() + 4, &compressedSize, static_cast<const Bytef*>(data), length) != Z_OK) return false;
    u32 blockLength = u32(4 + compressedSize);
    for (int i = 0; i < 4; i++) block[size_t(i)] = u8(length >> (8 * i));
    MD5Digest digest = checksumMD5(integrity, block.get(), blockLength);

    size = PACKED_HEADER_SIZE + blockLength;
    // The zero fill ends both header texts with a NUL and gives the unused header bytes a fixed
    // value.
    pData = new u8[size]();
    std::strncpy(reinterpret_cast<char*>(pData), PACKED_TAG, PACKED_TAG_SIZE - 1);
    std::strncpy(reinterpret_cast<char*>(pData + PACKED_TAG_SIZE), PACKED_VERSION, PACKED_VERSION_SIZE - 1);
    std::memcpy(pData + PACKED_DIGEST_OFFSET, digest.data(), digest.size());
    std::memcpy(pData + PACKED_HEADER_SIZE, block.get(), blockLength);
    return true;
}

bool PackedFile::writeFile(const std::string& path)
{
    return pData && saveFileAtomically(path, std::string_view(reinterpret_cast<const char*>(pData), size));
}

bool PackedFile::fail(const char* why)
{
    release();
    failure = why;
    return false;
}

bool PackedFile::failUnread(const std::string& why)
{
    bUnreadable = true;
    // failure is only a pointer, so the text is copied into the object, where it outlives the
    // stream it came from.
    unreadReason = why;
    return fail(unreadReason.c_str());
}

bool PackedFile::readFile(const std::string& path, u32 integrity, u32 expectedSize)
{
    release();
    bUnreadable = false;
    FileStream f(path, FILESTREAM_READ);
    if (!f.bOk) return failUnread(f.failure);
    // The cast turns a negative size into a huge one, which is refused here as well.
    if (u32(f.size) > PACKED_MAX_FILE_SIZE) return failUnread("it is larger than any saved block");
    std::unique_ptr<u8[]> bytes(new u8[size_t(f.size) + 1]);
    if (f.read(bytes.get(), f.size) != f.size) return failUnread("it cannot be read to its end");
    return unpack(bytes.get(), u32(f.size), integrity, expectedSize);
}

bool PackedFile::unpack(const u8* bytes, u32 length, u32 integrity, u32 expectedSize)
{
    release();
    failure = nullptr;
    if (length <= PACKED_HEADER_SIZE) return fail("it is shorter than its header");
    const u8* block = bytes + PACKED_HEADER_SIZE;
    u32 blockLength = length - PACKED_HEADER_SIZE;
    MD5Digest digest = checksumMD5(integrity, block, blockLength);
    if (std::memcmp(digest.data(), bytes + PACKED_DIGEST_OFFSET, digest.size()) != 0)
        return fail("its seal does not match its contents, name or version");
    if (blockLength < 4) return fail("its block is too short");

    u32 recorded = readU32(block);
    // The ratio test limits what a short block may claim: one of 14 bytes holds 10 compressed
    // bytes, so at most 10 * 1032 + 64 = 10384 are accepted.
    if (recorded > PACKED_MAX_DATA_SIZE || (expectedSize != 0 && recorded != expectedSize) ||
        u64(recorded) > u64(blockLength - 4) * MAX_INFLATE_RATIO + 64)
        return fail("its block records an impossible length");
    std::unique_ptr<u8[]> data(new u8[size_t(recorded) + 1]);
    uLongf inflated = recorded;
    // uncompress also succeeds when the data ends early, so the length it reports must be compared
    // too.
    if (uncompress(data.get(), &inflated, block + 4, blockLength - 4) != Z_OK || inflated != recorded)
        return fail("its block does not inflate to its recorded length");
    pData = data.release();
    size = recorded;
    return true;
}
