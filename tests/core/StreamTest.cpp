/*
 * Checks the memory and file streams: how much a read returns, which paths may be opened, and how
 * failures are told. An unusable path leaves bOk false and a reason in failure, and later calls on
 * such a stream do no harm. Tests that need a full disk or a missing permission run their body
 * through a helper and hand back a number, with 0 for success.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>

#include "core/files/FileStream.h"
#include "core/files/MemoryFile.h"
#include "core/files/MemoryStream.h"
#include "support/FileSizeLimit.h"
#include "support/TempFolder.h"
#include "support/UnprivilegedChild.h"

TEST(MemoryStream, readsWhatIsLeftThenNothing)
{
    MemoryStream stream(5);
    std::memcpy(stream.data(), "hello", 5);
    char buffer[8] = {};
    EXPECT_EQ(stream.read(buffer, 3), 3);
    // Asking for 8 bytes with 2 left returns those 2, and at the end a read returns 0. The buffer
    // is filled from its start each time.
    EXPECT_EQ(stream.read(buffer, 8), 2);
    EXPECT_EQ(std::string(buffer, 2), "lo");
    EXPECT_EQ(stream.read(buffer, 8), 0);
}

TEST(FileStream, readsLengthAndBytes)
{
    TempFolder temp;
    // The explicit length keeps the zero byte and what follows it, so the test also shows that
    // binary data is not cut short.
    writeWholeFile(temp.file("a.bin"), std::string("abc\0def", 7));
    FileStream stream(temp.file("a.bin"), FILESTREAM_READ | FILESTREAM_WRITE);  // reading wins
    ASSERT_TRUE(stream.bOk);
    EXPECT_EQ(stream.size, 7);
    char buffer[16];
    EXPECT_EQ(stream.read(buffer, 16), 7);
    EXPECT_EQ(std::string(buffer, 7), std::string("abc\0def", 7));
    // Offset 4 is just past the zero byte, which leaves the three bytes of "def".
    ASSERT_TRUE(stream.seek(4));
    EXPECT_EQ(stream.read(buffer, 16), 3);
    EXPECT_EQ(readWholeFile(temp.file("a.bin")).size(), 7u);  // not truncated by the write flag
}

TEST(FileStream, missingFileIsNotOpen)
{
    TempFolder temp;
    FileStream stream(temp.file("missing"), FILESTREAM_READ);
    EXPECT_FALSE(stream.bOk);
    EXPECT_EQ(stream.size, -1);
    char buffer[4];
    // A stream that is not open answers -1, which sets it apart from the 0 at the end of the data.
    EXPECT_EQ(stream.read(buffer, 4), -1);
    stream.writeLine("ignored");  // must not fail
}

TEST(FileStream, readingTakesRegularFilesOnlyNeverWaitsAndSaysWhy)
{
    alarm(20);  // an open that waits on the FIFO ends the test here
    TempFolder temp;
    ASSERT_EQ(mkfifo(temp.file("fifo").c_str(), 0600), 0);
    std::filesystem::create_directory(temp.file("folder"));
    struct Case {
        std::string path, failure;
    };
    const Case cases[] = {
        {temp.file("fifo"), "it is not a regular file"},
        {temp.file("folder"), "it is a folder"},
        {"/dev/null", "it is not a regular file"},
        {temp.file("missing"), "it cannot be opened (No such file or directory)"},
    };
    for (const Case& c : cases) {
        FileStream stream(c.path, FILESTREAM_READ);
        EXPECT_FALSE(stream.bOk) << c.path;
        EXPECT_EQ(stream.size, -1) << c.path;
        EXPECT_EQ(stream.failure, c.failure) << c.path;
    }
    alarm(0);

    // A file its owner may not read; root reads anything, so the owner is an unprivileged user.
    const std::string locked = temp.file("locked");
    writeWholeFile(locked, "secret");
    // The folder changes hands too, so that the unprivileged user can reach the file inside it.
    // The mode is cleared afterwards, which leaves even the owner without the right to read.
    ASSERT_TRUE(giveToUnprivileged(temp.path().string()) && giveToUnprivileged(locked));
    ASSERT_EQ(chmod(locked.c_str(), 0), 0);
    const int result = runUnprivileged(temp.path(), [&] {
        FileStream stream(locked, FILESTREAM_READ);
        return !stream.bOk && stream.failure == "it cannot be opened (Permission denied)" ? 0 : 1;
    });
    EXPECT_EQ(result, 0);
}

TEST(FileStream, writingReplacesContentsForUserAlone)
{
    TempFolder temp;
    std::string path = temp.file("out.txt");
    writeWholeFile(path, "old contents that are long");
    {
        // The block ends the stream before the file is read back, since bytes may still wait in
        // its buffer. writeLine adds CR LF and write adds nothing, hence "one\r\ntwo" with no
        // ending.
        FileStream stream(path, FILESTREAM_WRITE);
        ASSERT_TRUE(stream.bOk);
        EXPECT_EQ(stream.size, 0);
        stream.writeLine("one");
        stream.write("two", 3);
    }
    EXPECT_EQ(readWholeFile(path), "one\r\ntwo");

    FileStream fresh(temp.file("new.txt"), FILESTREAM_WRITE);
    struct stat info {};
    ASSERT_EQ(stat(temp.file("new.txt").c_str(), &info), 0);
    // A new file can be read and written by its owner, and by nobody else.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST(FileStream, writingRefusesPlantedSymlink)
{
    TempFolder temp;
    std::string victim = temp.file("victim");
    writeWholeFile(victim, "precious");
    ASSERT_EQ(symlink(victim.c_str(), temp.file("link").c_str()), 0);
    // Opening for writing would empty the file behind the link, so the link itself is refused and
    // the contents stay as they were.
    FileStream stream(temp.file("link"), FILESTREAM_WRITE);
    EXPECT_FALSE(stream.bOk);
    stream.writeLine("overwritten");
    EXPECT_EQ(readWholeFile(victim), "precious");
}

TEST(MemoryFile, readsWholeFileOrNothing)
{
    TempFolder temp;
    writeWholeFile(temp.file("empty"), "");
    writeWholeFile(temp.file("data"), "0123456789");
    MemoryFile empty(temp.file("empty"));
    EXPECT_EQ(empty.size, 0u);
    MemoryFile data(temp.file("data"));
    ASSERT_EQ(data.size, 10u);
    // The size is needed to build the string, as nothing here promises a terminating zero.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(data.pData), data.size), "0123456789");
    MemoryFile unnamed("");
    EXPECT_EQ(unnamed.pData, nullptr);
    EXPECT_EQ(unnamed.size, 0u);
}

TEST(FileStream, writesThatCannotReachTheDiskAreReported)
{
    // A file-size limit makes the writes fail as on a full disk, once the bytes leave the buffer.
    TempFolder temp;
    const std::string path = temp.file("full");
    // 1 means the file did not open, 2 that a line was reported as written, 3 that the large block
    // went through. A line has to fail at once, not at some later flush.
    const int result = runWithFileSizeLimit(0, [&] {
        FileStream full(path, FILESTREAM_WRITE);
        if (!full.bOk) return 1;
        if (full.writeLine("a log line")) return 2;
        const std::string block(1 << 16, 'x');
        // 65536 bytes. The error may show in the write or only when the stream is closed, so
        // either one counts as reported.
        const bool wrote = full.write(block.data(), i32(block.size()));
        return wrote && full.close() ? 3 : 0;
    });
    EXPECT_EQ(result, 0);

    FileStream closed(std::string(), FILESTREAM_WRITE);
    EXPECT_FALSE(closed.write("x", 1));
    EXPECT_FALSE(closed.writeLine("x"));
}

TEST(FileStream, writingTakesRegularFilesOnlyNeverWaitsAndSaysWhy)
{
    alarm(20);  // an open that waits on the FIFO ends the test here
    TempFolder temp;
    ASSERT_EQ(mkfifo(temp.file("fifo").c_str(), 0600), 0);
    std::filesystem::create_directory(temp.file("folder"));
    // A link to a missing name is the harder case: an open that creates files would make the
    // target, which the last check rules out.
    ASSERT_EQ(symlink(temp.file("nowhere").c_str(), temp.file("dangling").c_str()), 0);
    struct Case {
        std::string path, failure;
    };
    const Case cases[] = {
        {temp.file("fifo"), "it is not a regular file"},
        {temp.file("folder"), "it is a folder"},
        {temp.file("dangling"), "it is a symbolic link"},
        {"/dev/null", "it is not a regular file"},
        {temp.file("missing/file"), "it cannot be opened (No such file or directory)"},
    };
    for (const Case& c : cases) {
        FileStream stream(c.path, FILESTREAM_WRITE);
        EXPECT_FALSE(stream.bOk) << c.path;
        EXPECT_EQ(stream.failure, c.failure) << c.path;
    }
    alarm(0);
    EXPECT_FALSE(std::filesystem::exists(temp.file("nowhere"))) << "the link was followed";
}
