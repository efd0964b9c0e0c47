/*
 * These tests read the system information back out of the engine's log: the shape of the process
 * tree, the parsing of process status lines, and memory figures above 32 bits. Starting the engine
 * already logs one snapshot, so a test that writes its own has to tell it apart from that earlier
 * output.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/engine/SystemInfoLog.h"
#include "support/HeadlessEngine.h"

namespace {

// The log's process-tree lines without their time prefix and method name.
std::vector<std::string> treeLines(const std::string& log)
{
    std::vector<std::string> lines;
    const std::string marker = "Qel::dumpSystemInfo(): ";
    // Searching from the end picks the tree written last, not the one logged at startup.
    const auto start = log.rfind("Qel::dumpSystemInfo(): Process tree:");
    // Skips the heading line itself. If there is no heading, the position stays npos, the loop
    // does not run and the result is empty.
    std::size_t at = log.find('\n', start);
    while ((at = log.find(marker, at)) != std::string::npos) {
        at += marker.size();
        const std::size_t end = log.find("\r\n", at);
        lines.push_back(log.substr(at, end - at));
    }
    return lines;
}

TEST(SystemInfoLog, ProcessTreeHangsEachProcessUnderItsParent)
{
    HeadlessEngine engine;
    engine.start();
    // 40 is listed before its parent 30; 50's parent has ended; 20 has a later sibling 30.
    SystemInfoLog::writeProcessTree({
        {1, 0, "init"},
        {20, 1, "daemon"},
        {40, 30, "child"},
        {30, 1, "shell"},
        {50, 999, "orphan"},
        {60, 40, "grandchild"},
    });
    // The bar under init continues because orphan follows on the same level, and daemon and shell
    // share init's inner column. Below shell that column is blank, since shell is the last child.
    // The orphan's parent 999 is not in the list, so it hangs beside init.
    const std::vector<std::string> expected = {
        "|_ ",
        "  |_ init",
        "  | |_ daemon",
        "  | |_ shell",
        "  |   |_ child",
        "  |     |_ grandchild",
        "  |_ orphan",
    };
    EXPECT_EQ(treeLines(engine.log()), expected);
}

TEST(SystemInfoLog, ProcessStatLinesKeepNamesWithBlanksAndParentheses)
{
    // The name itself contains parentheses and blanks, so it ends at the last closing one. After
    // it come the state letter and then the parent id, 17.
    const auto record = platform::parseProcessStat("4242 (my (odd) name) S 17 4242 4242 0 -1");
    ASSERT_TRUE(record);
    EXPECT_EQ(record->processId, 4242);
    EXPECT_EQ(record->parentProcessId, 17);
    EXPECT_EQ(record->exeName, "my (odd) name");
    EXPECT_FALSE(platform::parseProcessStat("garbage"));
}

TEST(SystemInfoLog, StartupLogsTheMachineWithSixtyFourBitMemoryFigures)
{
    HeadlessEngine engine;
    engine.start();
    const std::string log = engine.log();
    EXPECT_NE(log.find("Qel::dumpSystemInfo(): Operating system version : unknown\r\n"), std::string::npos);
    EXPECT_NE(log.find("Qel::dumpSystemInfo(): Memory information:"), std::string::npos);
    EXPECT_NE(log.find("Qel::dumpSystemInfo(): Process tree:"), std::string::npos);

    // Figures beyond 32 bits in kilobytes (128 TiB of address space) must not wrap.
    platform::SystemSnapshot snapshot = platform::readSystemSnapshot();
    // 128 TiB is 2^47 bytes, or 2^37 = 137438953472 kilobytes, which 32 bits cannot hold. Taking
    // off 4096 bytes lowers the second figure by 4.
    snapshot.totalVirtual = u64(128) << 40;
    snapshot.availVirtual = (u64(128) << 40) - 4096;
    SystemInfoLog::write(snapshot);
    const std::string again = engine.log();
    EXPECT_NE(again.find("dwTotalVirtual: 137438953472K"), std::string::npos);
    EXPECT_NE(again.find("dwAvailVirtual: 137438953468K"), std::string::npos);
}

}  // namespace
