/*
 * Tests the archive format from both ends: WadPacker and WadWriter produce archives, WadReader
 * opens and extracts them. An archive is an eight-byte header with version and entry count, then
 * one fixed-size record per entry, then the data. Opening checks the directory, sizes and offsets
 * without inflating anything; extract then yields one entry's contents. Hand-built archives with a
 * single wrong field show which damage is refused at which step.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>

#include "core/files/WadFormat.h"
#include "core/files/WadPacker.h"
#include "core/files/WadReader.h"
#include "core/files/WadWriter.h"
#include "support/TempFolder.h"

namespace {

std::vector<u8> text(const std::string& s) { return std::vector<u8>(s.begin(), s.end()); }

void writeBytes(const TempFolder& folder, const std::string& name, const std::vector<u8>& bytes)
{
    std::filesystem::path p = folder.path() / name;
    // Entry names contain folders, which must exist before the file can be written.
    std::filesystem::create_directories(p.parent_path());
    writeWholeFile(p.string(), std::string(bytes.begin(), bytes.end()));
}

std::vector<u8> readBytes(const TempFolder& folder, const std::string& name) { return text(readWholeFile(folder.file(name))); }

std::vector<u8> noise(size_t n, unsigned seed)
{
    // The seed fixes the sequence, so a given file has the same bytes in each run and archives can
    // be compared.
    std::mt19937 gen(seed);
    std::vector<u8> v(n);
    for (u8& b : v) b = u8(gen());
    return v;
}

std::vector<u8> repeated(size_t n) { return text(std::string(n / 8 + 1, 'x').append("abcdefg").substr(0, n)); }

struct PackedFolder : ::testing::Test {
    TempFolder folder;
    std::vector<std::pair<std::string, std::vector<u8>>> files = {
        {"gfx/zk4/fighter.tga", noise(3000, 1)},  // incompressible: stored raw
        {"Gfx/a.ini", repeated(4000)},            // compresses
        {"empty", {}},
        {"sfx/zk4/laser.ogg", noise(10, 2)},
    };

    std::vector<u8> pack()
    {
        for (auto& [name, bytes] : files) writeBytes(folder, "in/" + name, bytes);
        std::string error;
        // The archive is written beside the input folder, not in it, so a second run does not pack
        // the first one's output.
        EXPECT_TRUE(WadPacker::packFolder(folder.file("out.dat"), folder.file("in"), error)) << error;
        return readBytes(folder, "out.dat");
    }
};

TEST_F(PackedFolder, readsBackByteForByteWithSortedScrambledNames)
{
    std::vector<u8> archive = pack();
    WadReader reader;
    std::string error;
    ASSERT_TRUE(reader.open(archive.data(), archive.size(), error)) << error;

    std::vector<std::string> expectedNames;
    for (auto& f : files) expectedNames.push_back(f.first);
    std::sort(expectedNames.begin(), expectedNames.end());  // byte order: capitals first
    ASSERT_EQ(reader.records().size(), files.size());

    bool sawRaw = false, sawCompressed = false;
    for (size_t i = 0; i < reader.records().size(); i++) {
        const WadRecord& r = reader.records()[i];
        EXPECT_EQ(r.name, expectedNames[i]);
        auto original = std::find_if(files.begin(), files.end(), [&](auto& f) { return f.first == r.name; })->second;
        std::vector<u8> contents;
        ASSERT_TRUE(reader.extract(r, contents)) << r.name;
        EXPECT_EQ(contents, original) << r.name;
        (r.isCompressed() ? sawCompressed : sawRaw) = true;
        // Names never appear in the clear: every record's first byte carries the key's top bit.
        EXPECT_TRUE(archive[WAD_HEADER_SIZE + i * WAD_RECORD_SIZE] & 0x80);
    }
    EXPECT_TRUE(sawRaw);
    EXPECT_TRUE(sawCompressed);
    std::string all(archive.begin(), archive.end());
    EXPECT_EQ(all.find("fighter"), std::string::npos);
}

TEST_F(PackedFolder, isDeterministicAndKeepsOldArchiveOnFailure)
{
    std::vector<u8> first = pack();
    // The second run writes over the first archive from the same input and must give identical
    // bytes.
    EXPECT_EQ(pack(), first);

    writeBytes(folder, "in/" + std::string(80, 'n'), text("too long"));
    std::string error;
    EXPECT_FALSE(WadPacker::packFolder(folder.file("out.dat"), folder.file("in"), error));
    EXPECT_NE(error.find("longer than 79"), std::string::npos) << error;
    // The failed run must leave the earlier archive as it was.
    EXPECT_EQ(readBytes(folder, "out.dat"), first);
    EXPECT_FALSE(std::filesystem::exists(folder.file("out.dat.tmp")));
}

TEST(WadWriter, acceptsNamesUpTo79Bytes)
{
    WadWriter writer(false);
    // The name field is 80 bytes, so 79 is the longest name that leaves room for a NUL.
    EXPECT_TRUE(writer.addEntry(std::string(79, 'a'), nullptr, 0));
    EXPECT_FALSE(writer.addEntry(std::string(80, 'a'), nullptr, 0));
    // A name with bytes above 0x7F is refused, even though it is short.
    EXPECT_FALSE(writer.addEntry("\xC3\xA9t\xC3\xA9", nullptr, 0));
    std::vector<u8> archive;
    ASSERT_TRUE(writer.build(archive));
    WadReader reader;
    std::string error;
    ASSERT_TRUE(reader.open(archive.data(), archive.size(), error));
    EXPECT_EQ(reader.records().at(0).name, std::string(79, 'a'));
}

// A one-entry archive with a plain (unscrambled) name, damaged in one way per case.
std::vector<u8> handMade(const std::string& name, u32 offset, u32 uncompressed, u32 stored, size_t dataBytes)
{
    // With one record the data begins at byte 100: 8 for the header, 80 for the name and three
    // four-byte numbers. An offset of 100 is therefore the sound value, and the data itself is all
    // 'd'.
    std::vector<u8> a(WAD_HEADER_SIZE + WAD_RECORD_SIZE + dataBytes, 'd');
    wadWriteU32(a.data(), WAD_VERSION);
    wadWriteU32(a.data() + 4, 1);
    std::memset(a.data() + 8, 0, 80);
    // At most 80 bytes are copied; a shorter name keeps the zeros set above as its end.
    std::memcpy(a.data() + 8, name.data(), std::min<size_t>(name.size(), 80));
    wadWriteU32(a.data() + 88, offset);
    wadWriteU32(a.data() + 92, uncompressed);
    wadWriteU32(a.data() + 96, stored);
    return a;
}

TEST(WadReader, plainNamesAndNamesWithoutNulDecodeWithinTheField)
{
    // The second name fills the field with no NUL, so decoding must stop at 80 bytes instead of
    // running into the offset.
    for (const std::string& name : {std::string("plain/name.txt"), std::string(80, 'q')}) {
        // Equal stored and uncompressed sizes make the entry a raw one.
        std::vector<u8> a = handMade(name, 100, 4, 4, 4);
        WadReader reader;
        std::string error;
        ASSERT_TRUE(reader.open(a.data(), a.size(), error)) << error;
        EXPECT_EQ(reader.records().at(0).name, name);
        std::vector<u8> contents;
        ASSERT_TRUE(reader.extract(reader.records()[0], contents));
        EXPECT_EQ(contents, text("dddd"));
    }
}

TEST(WadReader, refusesDamagedArchives)
{
    struct Case {
        const char* what;
        std::vector<u8> bytes;
    };
    std::vector<u8> shortDirectory = handMade("a", 100, 4, 4, 4);
    // Two records would end at 8 + 2 * 92 = 192, but the archive has only 104 bytes.
    wadWriteU32(shortDirectory.data() + 4, 2);
    std::vector<u8> otherVersion = handMade("a", 100, 4, 4, 4);
    wadWriteU32(otherVersion.data(), 3);
    std::vector<u8> hugeCount = handMade("a", 100, 4, 4, 4);
    // This many records of 92 bytes passes 32 bits, so a product computed in that width would wrap
    // and could look small enough.
    wadWriteU32(hugeCount.data() + 4, 0x7FFFFFFF);
    Case cases[] = {
        {"shorter than the header", {2, 0, 0}},
        {"other version", otherVersion},
        {"directory past the end", shortDirectory},
        {"huge count", hugeCount},
        {"data past the end", handMade("a", 100, 5, 5, 4)},
        {"offset overflows", handMade("a", 0xFFFFFFF0u, 0x20, 0x20, 4)},
        {"impossible inflated size", handMade("a", 100, 0xFFFFFFFFu, 4, 4)},
        {"size beyond any file, within zlib's ratio", handMade("a", 100, WAD_MAX_ENTRY_SIZE + 1, 270000, 270000)},
    };
    for (const Case& c : cases) {
        WadReader reader;
        std::string error;
        EXPECT_FALSE(reader.open(c.bytes.data(), c.bytes.size(), error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

TEST(WadReader, zeroCountReadsNoRecordsAndANegativeOneIsDamage)
{
    // As signed 32-bit numbers the last two counts are -1 and the lowest int. A bare header with
    // count 0 is a valid, empty archive.
    for (u32 count : {0u, 0xFFFFFFFFu, 0x80000000u}) {
        std::vector<u8> a(8);
        wadWriteU32(a.data(), WAD_VERSION);
        wadWriteU32(a.data() + 4, count);
        WadReader reader;
        std::string error;
        EXPECT_EQ(reader.open(a.data(), a.size(), error), count == 0) << count;
        EXPECT_EQ(error, count == 0 ? "" : "entry count is negative");
        EXPECT_TRUE(reader.records().empty());
    }
}

TEST(WadReader, compressedEntryOfAnotherLengthDoesNotExtract)
{
    WadWriter writer(true);
    std::vector<u8> contents = repeated(1000);
    writer.addEntry("a", contents.data(), contents.size());
    std::vector<u8> archive;
    ASSERT_TRUE(writer.build(archive));
    // A raw entry would not go through inflation, which is the step this test is about.
    ASSERT_TRUE(writer.record(0).isCompressed());
    // Past the header and record 0's name and offset, 8 + 80 + 4, lies its uncompressed size.
    wadWriteU32(archive.data() + 8 + 84, 999);  // recorded length one short
    WadReader reader;
    std::string error;
    // Opening succeeds, since the false length is still plausible; only inflating the data reveals
    // it.
    ASSERT_TRUE(reader.open(archive.data(), archive.size(), error));
    std::vector<u8> out;
    EXPECT_FALSE(reader.extract(reader.records()[0], out));
}

}  // namespace
