/*
 * Checks FileManager from mounting archives to saving blobs, all against real files in temporary
 * folders. The archive tests build bytes with WadWriter, write them out, mount them with useWad
 * and read entries back through open; creation mode runs the other way, from disk reads to an
 * archive written when the manager is destroyed. The blob tests damage, lock or replace a save
 * file, then check both the result and what is left on disk. Where missing rights matter, the body
 * runs in an unprivileged child. The FileWrites tests start a HeadlessEngine first because they
 * use its log or the global qel.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>

#include "core/files/FileManager.h"
#include "core/files/InputStream.h"
#include "core/files/WadFormat.h"
#include "core/files/WadWriter.h"
#include "support/FatalErrorCatcher.h"
#include "support/HeadlessEngine.h"
#include "core/files/MemoryFile.h"
#include "core/files/MemoryIniFile.h"
#include "core/engine/Qel.h"
#include "media/images/MemoryImageFile.h"
#include "support/TempFolder.h"
#include "support/UnprivilegedChild.h"
#include "core/files/PackedFile.h"

#include <sys/stat.h>
#include <unistd.h>

namespace {


// Members are destroyed in reverse order, so fm goes before folder and still finds its files if it
// touches them while shutting down.
struct FileManagerTest : ::testing::Test {
    TempFolder folder;
    FileManager fm;

    // An archive of the given (name, contents) entries, each compressed when that pays.
    std::string archive(const std::string& file, const std::vector<std::pair<std::string, std::string>>& entries)
    {
        WadWriter writer(true);
        for (auto& [name, contents] : entries)
            writer.addEntry(name, reinterpret_cast<const u8*>(contents.data()), contents.size());
        std::vector<u8> bytes;
        // An ASSERT macro returns void and cannot stand in a function that returns a string, so a
        // failed build is only recorded here.
        EXPECT_TRUE(writer.build(bytes));
        std::string path = folder.file(file);
        writeWholeFile(path, std::string(bytes.begin(), bytes.end()));
        return path;
    }

    std::string read(const std::string& name)
    {
        u32 size = 0;
        // open reports the unpacked size through its second argument, so the string gets its
        // length before the single read that must fill it.
        std::unique_ptr<InputStream> in = fm.open(name, &size);
        std::string bytes(size, '\0');
        EXPECT_EQ(in->read(bytes.data(), i32(size)), i32(size)) << name;
        return bytes;
    }
};

// Long and uniform enough that compression pays, unlike a four-byte entry.
const std::string kCompressible(5000, 'z');

TEST_F(FileManagerTest, readsRawAndCompressedEntriesAndFirstArchiveWins)
{
    std::string first = archive("first.dat", {{"gfx/a.tga", "raw!"}, {"shared.ini", kCompressible}});
    std::string second = archive("second.dat", {{"shared.ini", "from the second"}, {"only2", "two"}});
    // Mount order decides: both archives hold shared.ini and the entry mounted first stays, while
    // currentWad follows the latest mount.
    fm.useWad(first);
    fm.useWad(second);

    EXPECT_EQ(read("gfx/a.tga"), "raw!");
    EXPECT_TRUE(fm.findEntry("shared.ini")->storedSize < 5000);
    EXPECT_EQ(read("shared.ini"), kCompressible);
    EXPECT_EQ(fm.findEntry("shared.ini")->wadName, first);
    EXPECT_EQ(read("only2"), "two");
    EXPECT_EQ(fm.currentWad, second);

    // Markers: each archive's own path exists, with zero offset and sizes.
    EXPECT_TRUE(fm.exists(first));
    EXPECT_EQ(fm.findEntry(second)->uncompressedSize, 0u);
    // Names are exact bytes: no case folding, no "./" removal.
    EXPECT_FALSE(fm.exists("GFX/a.tga"));
    EXPECT_FALSE(fm.exists("./gfx/a.tga"));
}

TEST_F(FileManagerTest, mountsOncePerPathAndAgainUnderAnotherPath)
{
    std::string path = archive("a.dat", {{"x", "1"}, {"y", "2"}});
    fm.useWad(path);
    size_t afterFirst = fm.directory.size();
    // Two entries and the marker for the archive's own path.
    EXPECT_EQ(afterFirst, 3u);
    fm.useWad(path);
    EXPECT_EQ(fm.directory.size(), afterFirst);
    // This names the same file but differs as a string, and mounts are told apart by the string.
    // The archive is therefore mounted again: x and y are already there and keep their first
    // wadName, and the directory grows from 3 to 4.
    std::string samePlace = folder.path().string() + "/./a.dat";
    fm.useWad(samePlace);
    EXPECT_EQ(fm.directory.size(), afterFirst + 1);  // only its marker is new
    EXPECT_EQ(fm.findEntry("x")->wadName, path);
}

TEST_F(FileManagerTest, archiveModeAndDiskModeDoNotFallBack)
{
    std::string onDisk = folder.file("loose.txt");
    writeWholeFile(onDisk, "loose");
    fm.useWad(archive("a.dat", {{"packed", "p"}}));

    EXPECT_FALSE(fm.exists(onDisk));
    // The function at the end of the message tells which lookup refused the name: verifyFileWad
    // here, verifyFileDisk once bForceDisk is set.
    EXPECT_NE(catchFatalMessage([&] { fm.open(onDisk); }).find("Error: File '" + onDisk + "' does not exist.\n Function: FileManager::verifyFileWad()"),
              std::string::npos);

    // The switch works on a manager that has already mounted an archive and turns both answers
    // round.
    fm.bForceDisk = true;
    EXPECT_TRUE(fm.exists(onDisk));
    EXPECT_EQ(read(onDisk), "loose");
    EXPECT_FALSE(fm.exists("packed"));
    EXPECT_NE(catchFatalMessage([&] { fm.verifyFile("packed"); }).find("File 'packed' does not exist.\n Function: FileManager::verifyFileDisk()"),
              std::string::npos);
}

TEST_F(FileManagerTest, emptyArchiveStillGetsItsMarker)
{
    std::string path = archive("empty.dat", {});
    fm.useWad(path);
    EXPECT_EQ(fm.directory.size(), 1u);
    EXPECT_TRUE(fm.exists(path));
}

TEST_F(FileManagerTest, damagedArchivesAreFatal)
{
    // The damaged variants start from this archive of one entry: an 8-byte header with the version
    // at byte 0 and the entry count ending at byte 7, then the directory record, then the data.
    std::string good = readWholeFile(archive("good.dat", {{"name", kCompressible}}));
    std::string wrongLength = good;
    // 5000 is 0x1388, so flipping the lowest bit gives 0x1389, or 5001. The mount accepts that,
    // and the mismatch shows only when the entry is opened.
    wrongLength[8 + 84] ^= 1;  // recorded uncompressed size off by one
    std::string otherVersion = good;
    otherVersion[0] = 3;
    std::string truncated = good.substr(0, good.size() - 1);
    // Fifty bytes hold the header and only part of the record, whose size fields begin 84 bytes
    // into it.
    std::string shortDirectory = good.substr(0, 50);
    std::string negativeCount = good;
    // Byte 7 is the top byte of the count, so 0x80 sets its sign bit.
    negativeCount[7] = char(0x80);
    // A compressed entry claiming more than 2^31 bytes, within zlib's ratio of its stored length.
    std::string huge(WAD_HEADER_SIZE + WAD_RECORD_SIZE + 2100000, 'x');
    std::memcpy(huge.data(), good.data(), WAD_HEADER_SIZE + WAD_RECORD_SIZE);
    // 0x80000001 is 2147483649, about 1023 times the 2100000 stored bytes. zlib can reach about
    // 1032 to 1, so a test of the ratio alone would let this entry through.
    wadWriteU32(reinterpret_cast<u8*>(huge.data()) + 8 + 84, 0x80000001u);
    wadWriteU32(reinterpret_cast<u8*>(huge.data()) + 8 + 88, 2100000);
    struct Case {
        std::string bytes;
        bool fatalAtMount;
        const char* statement;
    };
    const Case cases[] = {
        {otherVersion, true, "Statement: wadVersion==WAD_VERSION"},
        {truncated, true, "entry data runs past the end of the archive"},
        {shortDirectory, true, "directory runs past the end of the archive"},
        {good.substr(0, 5), true, "shorter than its header"},
        {negativeCount, true, "Archive '%s' is damaged: entry count is negative."},
        {huge, true, "entry claims a size larger than any file it may hold"},
        {wrongLength, false, "Statement: correctUncompressedSize==uncompressedSize"},
    };
    int n = 0;
    for (const Case& c : cases) {
        std::string path = folder.file("bad" + std::to_string(n++) + ".dat");
        writeWholeFile(path, c.bytes);
        FileManager manager;
        std::string message = catchFatalMessage([&] {
            manager.useWad(path);
            manager.open("name");
        });
        std::string expected = c.statement;
        // The path is known only inside the loop, so the table holds a placeholder that is filled
        // in here.
        if (expected.find("%s") != std::string::npos) expected.replace(expected.find("%s"), 2, path);
        EXPECT_NE(message.find(expected), std::string::npos) << message;
        // Tells the two moments of failure apart: an archive refused at the mount leaves no entry
        // behind, while the one with the wrong length is mounted and still lists its entry.
        EXPECT_EQ(manager.exists("name"), !c.fatalAtMount) << c.statement;
    }
}

TEST_F(FileManagerTest, creationModeRecordsDiskReadsAndWritesThemAtShutdown)
{
    std::string a = folder.file("a.ini"), b = folder.file("b.tga");
    writeWholeFile(a, kCompressible);
    writeWholeFile(b, "tiny");
    std::string wad = folder.file("made.dat");
    {
        // The inner scope ends the creator's life before fm mounts the result, since the archive
        // is written on destruction.
        FileManager creator;
        creator.bUseWad = false;
        creator.bCreateWad = true;
        creator.bCompress = true;
        creator.useWad(wad);
        EXPECT_TRUE(creator.directory.empty());  // mounting only names the archive
        creator.open(a);
        creator.open(b);
        // A repeated read of one file must not spoil the archive; the entry still reads back whole
        // below.
        creator.open(a);
    }
    fm.useWad(wad);
    EXPECT_EQ(read(a), kCompressible);
    EXPECT_EQ(read(b), "tiny");
    EXPECT_NE(fm.findEntry(a)->storedSize, fm.findEntry(a)->uncompressedSize);
    // Four bytes do not shrink, so this entry is stored raw although bCompress is set.
    EXPECT_EQ(fm.findEntry(b)->storedSize, 4u);
}

TEST_F(FileManagerTest, blobsRoundTripAndKeepTheCallersBufferOnFailure)
{
    std::string dir = folder.path().string();
    u8 saved[208];
    // Multiples of 3 kept to one byte, so index 86 holds 258 - 256 = 2. A varied pattern shows
    // shifted bytes that a constant fill would hide.
    for (int i = 0; i < 208; i++) saved[i] = u8(i * 3);
    fm.saveBlob(sizeof saved, dir, "ZK4.pro", "2.80int", saved);

    u8 loaded[208] = {};
    EXPECT_TRUE(fm.loadBlob(dir, "ZK4.pro", "2.80int", loaded, sizeof loaded));
    EXPECT_EQ(std::memcmp(loaded, saved, sizeof saved), 0);

    // The bytes are those of a good save, so only the change of name can make the load fail.
    std::filesystem::copy_file(folder.file("ZK4.pro"), folder.file("ZK4.hst"));
    u8 untouched[208];
    // A failed load may not write even part of its output; the fill value lets the loop below
    // notice a single changed byte.
    std::memset(untouched, 0xAB, sizeof untouched);
    EXPECT_FALSE(fm.loadBlob(dir, "ZK4.hst", "2.80int", untouched, sizeof untouched));   // another name
    EXPECT_FALSE(fm.loadBlob(dir, "ZK4.pro", "2.81int", untouched, sizeof untouched));   // another version
    EXPECT_FALSE(fm.loadBlob(dir, "ZK4.pro", "2.80int", untouched, 207));                // another size
    EXPECT_FALSE(fm.loadBlob(dir, "missing", "2.80int", untouched, sizeof untouched));
    for (u8 byte : untouched) ASSERT_EQ(byte, 0xAB);

    // A blob of size zero creates no file, and loading it succeeds without one.
    fm.saveBlob(0, dir, "zero", "2.80int", saved);
    EXPECT_FALSE(std::filesystem::exists(folder.file("zero")));
    EXPECT_TRUE(fm.loadBlob(dir, "zero", "2.80int", untouched, 0));
}

// A packed profile file as the game saves it, and what it holds.
std::string goodSaveAt(FileManager& fm, const std::string& folder)
{
    u8 block[208];
    for (int i = 0; i < 208; i++) block[i] = u8(i * 7);
    fm.saveBlob(sizeof block, folder, "ZK4.pro", "2.80int", block);
    // Returns the bytes on disk rather than the block, so that a test can compare the whole file
    // before and after.
    return readWholeFile(folder + "/ZK4.pro");
}

TEST_F(FileManagerTest, saveFilesThatCannotBeReadAreLeftAsTheyAreAndNeverSavedOver)
{
    alarm(20);  // a FIFO that blocks the open ends the test here
    const std::string dir = folder.path().string();
    const std::string path = folder.file("ZK4.pro");
    const std::string kept = path + ".damaged";
    u8 block[208] = {};
    struct Case {
        const char* what;
        std::function<void()> make;
        std::function<bool()> unchanged;
    };
    const std::string large(PACKED_MAX_FILE_SIZE + 1, 'L');
    const Case cases[] = {
        {"a folder", [&] { std::filesystem::create_directory(path); writeWholeFile(path + "/inside", "x"); },
         [&] { return std::filesystem::is_directory(path) && readWholeFile(path + "/inside") == "x"; }},
        {"a FIFO", [&] { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); },
         [&] { return std::filesystem::is_fifo(path); }},
        {"too large to be a save", [&] { writeWholeFile(path, large); },
         [&] { return readWholeFile(path) == large; }},
    };
    // Each round clears both names and uses a new manager, so nothing carries over from the case
    // before. The save after the failed load is the step that could destroy the player's file.
    for (const Case& c : cases) {
        std::filesystem::remove_all(path);
        std::filesystem::remove_all(kept);
        c.make();
        FileManager manager;
        EXPECT_FALSE(manager.loadBlob(dir, "ZK4.pro", "2.80int", block, sizeof block)) << c.what;
        manager.saveBlob(sizeof block, dir, "ZK4.pro", "2.80int", block);
        EXPECT_TRUE(c.unchanged()) << c.what;
        EXPECT_FALSE(std::filesystem::exists(kept)) << c.what << " is no damage";
    }
    // Cancels the pending alarm, which would otherwise end the process during a later test.
    alarm(0);

    // A good save the player owns but may not read: as root only a dropped user id shows it.
    std::filesystem::remove_all(path);
    const std::string good = goodSaveAt(fm, dir);
    // The child must own both the folder and the file once it has dropped its user id. It could
    // then rename or replace the save, and mode 000 stops it only from reading, which is the case
    // wanted here.
    ASSERT_TRUE(giveToUnprivileged(dir) && giveToUnprivileged(path));
    ASSERT_EQ(chmod(path.c_str(), 0), 0);
    const int result = runUnprivileged(dir, [&] {
        FileManager manager;
        u8 loaded[208] = {};
        // 1 means that the load succeeded in spite of mode 000; the parent turns it into a failed
        // assertion.
        if (manager.loadBlob(dir, "ZK4.pro", "2.80int", loaded, sizeof loaded)) return 1;
        manager.saveBlob(sizeof loaded, dir, "ZK4.pro", "2.80int", loaded);
        return 0;
    });
    ASSERT_EQ(result, 0) << "the child could not drop its rights, or read a file of mode 000";
    EXPECT_FALSE(std::filesystem::exists(kept));
    // Mode 000 keeps an ordinary owner from reading as well, so the mode is restored before the
    // bytes are compared.
    ASSERT_EQ(chmod(path.c_str(), 0600), 0);
    EXPECT_EQ(readWholeFile(path), good) << "the unreadable save was replaced";
}

TEST_F(FileManagerTest, damagedSaveFilesAreKeptUnderTheNextFreeNameUpToTheBound)
{
    const std::string dir = folder.path().string();
    const std::string path = folder.file("ZK4.hst");
    u8 block[864] = {};
    writeWholeFile(path + ".damaged", "the first copy");
    // The plain .damaged name is taken, so the two rounds must end in .damaged.1 and .damaged.2.
    // Each failed load also moves the junk away, which frees the save's own name.
    for (const char* junk : {"second", "third"}) {
        writeWholeFile(path, junk);
        EXPECT_FALSE(fm.loadBlob(dir, "ZK4.hst", "2.80int", block, sizeof block));
        EXPECT_FALSE(std::filesystem::exists(path));
    }
    EXPECT_EQ(readWholeFile(path + ".damaged"), "the first copy");
    EXPECT_EQ(readWholeFile(path + ".damaged.1"), "second");
    EXPECT_EQ(readWholeFile(path + ".damaged.2"), "third");

    // Past the last numbered copy the damaged file stays where it is, and no copy is replaced.
    for (int n = 3; n <= FileManager::MAX_DAMAGED_COPIES; n++) writeWholeFile(path + ".damaged." + std::to_string(n), "old");
    writeWholeFile(path, "one too many");
    EXPECT_FALSE(fm.loadBlob(dir, "ZK4.hst", "2.80int", block, sizeof block));
    EXPECT_EQ(readWholeFile(path), "one too many");
    EXPECT_FALSE(std::filesystem::exists(path + ".damaged." + std::to_string(FileManager::MAX_DAMAGED_COPIES + 1)));
    EXPECT_EQ(readWholeFile(path + ".damaged.1"), "second");
}

TEST(FileWrites, anArchiveOrImageThatCannotBeWrittenIsLogged)
{
    HeadlessEngine engine;
    engine.start();
    const std::string source = engine.folder.file("a.ini"), wad = engine.folder.file("no/such/folder/made.dat");
    writeWholeFile(source, "contents");
    {
        // Opening the source only records it. The write is tried when the creator is destroyed,
        // and fails there because the parent folder does not exist.
        FileManager creator;
        creator.bUseWad = false;
        creator.bCreateWad = true;
        creator.useWad(wad);
        creator.open(source);
    }
    EXPECT_FALSE(std::filesystem::exists(wad));
    EXPECT_NE(engine.log().find("FileManager::saveSubWad(): WAD " + wad + " could not be written."), std::string::npos)
        << engine.log();

    MemoryImageFile shot(4, 4);
    // On Linux this device opens normally but fails each write as if the disk were full, so the
    // error comes after the open and not from it.
    shot.saveTGA("/dev/full");
    EXPECT_NE(engine.log().find("Could not write '/dev/full'."), std::string::npos);
}

// Counts matches that do not overlap, as the search resumes behind the whole match: "aa" is found
// twice in "aaaa". The part must not be empty, or the search would never move on.
size_t occurrences(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
    return count;
}

TEST(FileWrites, aSaveThatFailsIsSaidOncePerFileWithTheReasonAndKeepsTheOldFile)
{
    HeadlessEngine engine;
    engine.start();
    // A folder that has become read-only since the start; as root only a dropped user id shows it.
    TempFolder locked;
    const std::string folder = locked.path().string() + "/";  // as the data folders are named
    const std::string settings = folder + "ZK4.hst", configuration = folder + "ZK4.cfg";
    u8 block[864];
    std::memset(block, 7, sizeof block);
    qel->pFileManager->saveBlob(sizeof block, folder, "ZK4.hst", "2.80int", block);
    writeWholeFile(configuration, "[Old]\r\nkey=1\r\n\r\n");
    const std::string oldSettings = readWholeFile(settings);
    ASSERT_TRUE(giveToUnprivileged(locked.path().string()));
    // Mode 0500 lets the owner list the folder and read its files, but not create, rename or
    // remove anything in it.
    ASSERT_EQ(chmod(locked.path().c_str(), 0500), 0);

    testing::internal::CaptureStderr();
    const int result = runUnprivileged(locked.path(), [&] {
        // The new contents differ from the old, 9 against 7 here and an added section in the ini
        // file, so a file replaced after all cannot compare equal below.
        std::memset(block, 9, sizeof block);
        MemoryIniFile ini(configuration);
        ini.setString("New", "key", "2");
        for (int i = 0; i < 2; i++) {  // the second failure of a file is not said again
            qel->pFileManager->saveBlob(sizeof block, folder, "ZK4.hst", "2.80int", block);
            ini.save();
        }
        return 0;
    });
    const std::string errors = testing::internal::GetCapturedStderr();
    // The captured output is fetched and the folder's mode put back before the first assertion
    // that can leave the test early.
    chmod(locked.path().c_str(), 0700);
    ASSERT_EQ(result, 0) << "the child could not drop its rights";

    const std::string log = engine.log();
    for (const std::string& path : {settings, configuration}) {
        const std::string line = "Could not save '" + path + "': Permission denied. The file is left as it was.";
        // On stderr the line ends in a bare newline; in the log it has the function's name in
        // front and ends in CRLF. A count of exactly one also proves that the second round stayed
        // quiet.
        EXPECT_EQ(occurrences(errors, line + "\n"), 1u) << errors;
        EXPECT_EQ(occurrences(log, "saveFileAtomically(): " + line + "\r\n"), 1u) << log;
    }
    EXPECT_EQ(readWholeFile(settings), oldSettings);
    EXPECT_EQ(readWholeFile(configuration), "[Old]\r\nkey=1\r\n\r\n");
}

TEST(FileWrites, aMemoryFileOfARawEntryHoldsThatEntryAlone)
{
    // A raw entry is read straight from the archive file, whose stream goes on past the entry.
    HeadlessEngine engine;
    engine.start();
    // With compression off both entries are raw and share one file, so a read that went on past
    // the 11 bytes of the first would bring in bytes that are not its own.
    WadWriter writer(false);
    const std::string first = "first entry", second = "the entry after it";
    writer.addEntry("a", reinterpret_cast<const u8*>(first.data()), first.size());
    writer.addEntry("b", reinterpret_cast<const u8*>(second.data()), second.size());
    std::vector<u8> bytes;
    ASSERT_TRUE(writer.build(bytes));
    const std::string wad = engine.folder.file("raw.dat");
    writeWholeFile(wad, std::string(bytes.begin(), bytes.end()));
    qel->pFileManager->useWad(wad);
    MemoryFile file("a");
    ASSERT_EQ(file.size, first.size());
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(file.pData), file.size), first);
}

}  // namespace
