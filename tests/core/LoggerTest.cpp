/*
 * Checks the header and time prefixes a Logger writes, what it does when its file cannot be opened
 * or written, and which paths it picks. A ManualClock supplies the milliseconds, so the prefixes
 * can be compared exactly. Lines go through a Logger that is ended before the file is read back. A
 * failed open is judged by the captured error stream and a null pStream, a failed write by
 * bWriteFailed.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "core/engine/Formatting.h"
#include "core/engine/Logger.h"
#include "support/FileSizeLimit.h"
#include "support/ManualClock.h"
#include "support/ScopedEnvironment.h"
#include "support/TempFolder.h"

namespace {
// popLine takes one line off the front of text at each call, so the loop ends once the whole file
// is used up. The lines come back without their CR LF, which is why the line ending needs a check
// of its own.
std::vector<std::string> logLines(const std::string& path)
{
    std::string text = readWholeFile(path);
    std::vector<std::string> lines;
    while (!text.empty()) lines.push_back(popLine(text));
    return lines;
}
}  // namespace

TEST(Logger, headerAndLinePrefixes)
{
    TempFolder temp;
    ManualClock clock;
    clock.setMilliseconds(5000);
    std::string path = temp.file("ZK4.log");
    {
        Logger logger(path);
        logger.log("same millisecond");
        clock.advanceMilliseconds(15);
        // The percent signs sit in an argument, not in the format, so they must reach the file as
        // they are.
        logger.log("%s(): %s", "Qel::frame", "100% %s %d");
        clock.setMilliseconds(0xFFFFFFF0u);
        logger.log("before wrap");
        // The prefix is an unsigned 32-bit difference, so it survives the wrap: from 0xFFFFFFF0 it
        // is 16 ms to zero and 5 more, which gives +21.
        clock.setMilliseconds(5);
        logger.log("after wrap");
    }
    auto lines = logLines(path);
    // Four header lines and four logged ones. The first logged line has no "+" prefix because the
    // clock has not moved since the logger began.
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[0], "\tApplication: ZK4 version 2.80int");
    EXPECT_EQ(lines[1].rfind("\tExecuting ", 0), 0u);
    EXPECT_EQ(lines[2], "\tLog file: " + path);
    EXPECT_EQ(lines[3].rfind("\tLog date: ", 0), 0u);
    EXPECT_EQ(lines[3].substr(lines[3].size() - 4), " UTC");
    EXPECT_EQ(lines[4], "\tsame millisecond");
    EXPECT_EQ(lines[5], "+15\tQel::frame(): 100% %s %d");
    EXPECT_EQ(lines[7], "+21\tafter wrap");
    // Every line ends with CR LF.
    EXPECT_NE(readWholeFile(path).find("millisecond\r\n+15"), std::string::npos);
}

TEST(Logger, unopenableLogIsSaidOnTheErrorStreamAndTheRunGoesOn)
{
    alarm(20);  // an open that waits on the FIFO ends the test here
    TempFolder temp;
    ASSERT_EQ(mkfifo(temp.file("fifo").c_str(), 0600), 0);
    std::filesystem::create_directory(temp.file("folder"));
    // The link points at a name that does not exist, so following it would create the target; the
    // last check of this test looks for that.
    ASSERT_EQ(symlink(temp.file("target").c_str(), temp.file("link").c_str()), 0);
    struct Case {
        std::string path, reason;
    };
    const Case cases[] = {
        {temp.file("no/such/folder/ZK4.log"), "it cannot be opened (No such file or directory)"},
        {temp.file("folder"), "it is a folder"},
        {temp.file("fifo"), "it is not a regular file"},
        {temp.file("link"), "it is a symbolic link"},
    };
    for (const Case& c : cases) {
        testing::internal::CaptureStderr();
        {
            Logger logger(c.path);
            EXPECT_EQ(logger.pStream, nullptr) << c.path;
            logger.log("dropped");
        }
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "The log '" + c.path + "' cannot be opened: " + c.reason + ". The game runs on without a log.\n");
    }
    alarm(0);
    EXPECT_FALSE(std::filesystem::exists(temp.file("target")));
}

TEST(Logger, aLineThatCannotBeWrittenIsNoticed)
{
    TempFolder temp;
    const std::string path = temp.file("ZK4.log");
    // With a limit of 0 bytes the file can be created but not filled. The result tells the cases
    // apart: 1 for no stream, 2 for a failure that went unnoticed.
    const int result = runWithFileSizeLimit(0, [&] {
        Logger logger(path);
        if (!logger.pStream) return 1;
        return logger.bWriteFailed ? 0 : 2;  // the header already fails
    });
    EXPECT_EQ(result, 0);
}

TEST(Logger, smartDriveLogStaysInWorkingFolderWhileCrashLogDoesNot)
{
    TempFolder temp;
    ScopedEnvironment smartDrive("U3_APP_DATA_PATH", temp.path().c_str());
    EXPECT_EQ(Logger::getLogPath(), "./ZK4.log");
    EXPECT_EQ(Logger::getCrashLogPath(), temp.file("2.80int/crash.ZK4.log"));
}
