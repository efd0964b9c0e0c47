/*
 * Tests the MD5 digest and the sealed, compressed block file built on it. A packed file starts
 * with a 64-byte header: a tag at 0, a version text at 32 and a digest at 48. After it come a
 * four-byte length and, from 68, the compressed data. The digest covers an integrity value
 * followed by everything from byte 64 on, so a block opens only for the integrity value it was
 * packed with. Most cases pack a fixed block, alter the bytes or the expectations, and check
 * whether unpack accepts them.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "core/files/MD5.h"
#include "core/files/PackedFile.h"
#include "support/TempFolder.h"

namespace {

std::string hex(const MD5Digest& d)
{
    std::string s;
    // Two hex digits and the terminating NUL that snprintf writes.
    char two[3];
    for (u8 b : d) {
        std::snprintf(two, sizeof two, "%02x", b);
        s += two;
    }
    return s;
}

TEST(MD5, matchesTheTestSuiteOfRfc1321)
{
    const std::pair<const char*, const char*> suite[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (auto [text, digest] : suite) {
        EXPECT_EQ(hex(MD5::of(text, std::strlen(text))), digest) << '"' << text << '"';
        // The same text fed in uneven pieces must give the same digest.
        MD5 pieces;
        // Pieces of 7 do not divide MD5's 64-byte block, so in the 80-character text the piece at
        // 63 to 69 straddles a block boundary. The empty text makes no update call at all, so
        // finish must work alone.
        for (size_t i = 0, n = std::strlen(text); i < n; i += 7) pieces.update(text + i, std::min<size_t>(7, n - i));
        EXPECT_EQ(hex(pieces.finish()), digest) << '"' << text << '"';
    }
}

TEST(MD5, checksumCoversTheValueBytesFirst)
{
    const char* data = "abc";
    // The value goes in low byte first, so 0x12345678 becomes 78 56 34 12 ahead of the data.
    u8 joined[7] = {0x78, 0x56, 0x34, 0x12, 'a', 'b', 'c'};
    EXPECT_EQ(checksumMD5(0x12345678, data, 3), MD5::of(joined, sizeof joined));
}

struct Packed : ::testing::Test {
    std::vector<u8> block = std::vector<u8>(864);
    u32 integrity = hashString("ZK4.hst2.80int");

    void SetUp() override
    {
        // The i / 100 term shifts the pattern every hundred bytes, so the block is not one plain
        // repeating cycle.
        for (size_t i = 0; i < block.size(); i++) block[i] = u8(i * 7 + i / 100);
    }

    std::vector<u8> packed()
    {
        PackedFile p;
        EXPECT_TRUE(p.pack(block.data(), u32(block.size()), integrity));
        // Copied out so that tests can alter the bytes without touching the packer's own buffer.
        return std::vector<u8>(p.pData, p.pData + p.size);
    }
};

TEST_F(Packed, roundTripsAndCarriesHeaderTexts)
{
    std::vector<u8> bytes = packed();
    EXPECT_STREQ(reinterpret_cast<const char*>(bytes.data()), "ZK4");
    EXPECT_STREQ(reinterpret_cast<const char*>(bytes.data() + 32), "2.80int");
    PackedFile back;
    ASSERT_TRUE(back.unpack(bytes.data(), u32(bytes.size()), integrity));
    EXPECT_EQ(std::vector<u8>(back.pData, back.pData + back.size), block);
}

TEST_F(Packed, tamperTable)
{
    std::vector<u8> good = packed();
    struct Case {
        const char* what;
        size_t offset;
        bool loads;
    };
    // The first 48 bytes lie outside the digest, so a changed tag or version text still loads.
    // From 48 on, one flipped bit in the digest or in what it covers refuses the file.
    const Case cases[] = {
        {"tag", 0, true},
        {"tag filler", 20, true},
        {"version text", 33, true},
        {"digest", 48, false},
        {"digest last byte", 63, false},
        {"recorded length", 64, false},
        {"compressed data", 70, false},
        {"last byte", good.size() - 1, false},
    };
    for (const Case& c : cases) {
        std::vector<u8> bytes = good;
        // Flips a single bit of a fresh copy, so cases do not build on each other.
        bytes[c.offset] ^= 0x01;
        PackedFile p;
        EXPECT_EQ(p.unpack(bytes.data(), u32(bytes.size()), integrity), c.loads) << c.what;
        EXPECT_EQ(p.pData != nullptr, c.loads) << c.what;
    }
}

TEST_F(Packed, otherNameOrVersionOrShortFileFails)
{
    std::vector<u8> bytes = packed();
    PackedFile p;
    // The bytes are intact; only the integrity value differs, which changes the digest that is
    // expected.
    EXPECT_FALSE(p.unpack(bytes.data(), u32(bytes.size()), hashString("ZK4.pro2.80int")));
    EXPECT_FALSE(p.unpack(bytes.data(), u32(bytes.size()), hashString("ZK4.hst2.81int")));
    // 64 bytes is a header with no block behind it, and 10 is not even a whole header.
    EXPECT_FALSE(p.unpack(bytes.data(), 64, integrity));
    EXPECT_FALSE(p.unpack(bytes.data(), 10, integrity));
}

TEST_F(Packed, resealedBlockWithWrongLengthOrTooShortFails)
{
    // Blocks that carry a valid seal but disagree with themselves: the digest alone is not enough.
    auto sealed = [&](std::vector<u8> blockBytes) {
        MD5Digest d = checksumMD5(integrity, blockBytes.data(), blockBytes.size());
        // Tag and version text stay zero, since the digest does not cover them.
        std::vector<u8> file(64);
        std::memcpy(file.data() + 48, d.data(), 16);
        file.insert(file.end(), blockBytes.begin(), blockBytes.end());
        return file;
    };
    std::vector<u8> good = packed();
    std::vector<u8> wrongLength(good.begin() + 64, good.end());
    // 864 is 0x360, so its low byte 0x60 becomes 0x61.
    wrongLength[0] ^= 1;  // recorded 865 instead of 864
    std::vector<u8> hugeLength = wrongLength;
    hugeLength[3] = 0xFF;  // would ask for about 4 GB
    // A block long enough that zlib's ratio would allow a length of 0xFFFFFFFF: one more byte than
    // that must not wrap to an empty buffer that inflation writes into.
    std::vector<u8> wrapping(4200000);
    wrapping[0] = wrapping[1] = wrapping[2] = wrapping[3] = 0xFF;
    std::memcpy(wrapping.data() + 4, good.data() + 68, good.size() - 68);
    // The three-byte block is too short to hold the four-byte length.
    for (const std::vector<u8>& block : {wrongLength, hugeLength, std::vector<u8>{1, 2, 3}, wrapping}) {
        std::vector<u8> file = sealed(block);
        PackedFile p;
        EXPECT_FALSE(p.unpack(file.data(), u32(file.size()), integrity));
        EXPECT_EQ(p.pData, nullptr);
        EXPECT_NE(p.failure, nullptr);
    }
    // A good block of a length other than the caller's is refused before inflating.
    PackedFile p;
    EXPECT_FALSE(p.unpack(good.data(), u32(good.size()), integrity, 208));
    EXPECT_TRUE(p.unpack(good.data(), u32(good.size()), integrity, 864));
}

TEST_F(Packed, fileFarLargerThanAnySaveIsNotRead)
{
    TempFolder folder;
    std::vector<u8> good = packed();
    std::string bytes(good.begin(), good.end());
    // One byte past the limit. The start is still a good block, and the failure text shows that
    // the size caused the refusal.
    bytes.resize(PACKED_MAX_FILE_SIZE + 1);
    writeWholeFile(folder.file("big"), bytes);
    PackedFile p;
    EXPECT_FALSE(p.readFile(folder.file("big"), integrity));
    EXPECT_STREQ(p.failure, "it is larger than any saved block");
}

TEST_F(Packed, writeFileReplacesTheOldFileWhole)
{
    TempFolder folder;
    std::string path = folder.file("ZK4.hst");
    writeWholeFile(path, "old contents");
    PackedFile p;
    ASSERT_TRUE(p.pack(block.data(), u32(block.size()), integrity));
    p.writeFile(path);
    EXPECT_EQ(readWholeFile(path), std::string(p.pData, p.pData + p.size));
    // The temporary name must be gone once the new file is in place.
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
    PackedFile back;
    ASSERT_TRUE(back.readFile(path, integrity));
    EXPECT_EQ(back.size, block.size());
    EXPECT_FALSE(back.readFile(folder.file("missing"), integrity));
}

TEST(PackedFileWrite, unwritableFolderKeepsNothingAndReportsNothing)
{
    TempFolder folder;
    PackedFile p;
    u8 data[4] = {1, 2, 3, 4};
    ASSERT_TRUE(p.pack(data, 4, 1));
    // The call must simply return; an exception here would fail the test.
    p.writeFile(folder.file("no/such/folder/file"));
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

}  // namespace
