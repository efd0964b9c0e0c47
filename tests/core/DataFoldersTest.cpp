/*
 * These tests run the data folder lookup and the file helpers on real temporary folders, then
 * check paths, permission bits, contents and error reports. The lookup is steered by
 * U3_APP_DATA_PATH, XDG_DATA_HOME and HOME, which each test sets for itself. Reports about
 * unusable folders gather in state shared by the whole process until takeFolderReports collects
 * them, so tests empty it before the lookup they examine. Some tests also change the working
 * folder, a signal action or a resource limit, and put it back before they end.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "core/files/DataFolders.h"
#include "platform/system/Files.h"
#include "support/ScopedEnvironment.h"
#include "support/TempFolder.h"
#include "support/UnprivilegedChild.h"
#include "core/engine/Logger.h"

#include <vector>

namespace {
mode_t rights(const std::string& path)
{
    // Zeroed, so that a failed stat is recorded as a failure and then gives rights of 0 rather
    // than stray memory.
    struct stat info {};
    EXPECT_EQ(stat(path.c_str(), &info), 0) << path;
    // Keeps the nine permission bits and drops the file type.
    return info.st_mode & 0777;
}
}  // namespace

TEST(DataFolders, perUserFolderCreatedForTheUserAlone)
{
    TempFolder temp;
    // A drive path left in the environment would take the lookup away from the folder under test.
    ScopedEnvironment noSmartDrive("U3_APP_DATA_PATH", nullptr);
    std::string xdg = temp.file("share");
    ScopedEnvironment dataHome("XDG_DATA_HOME", xdg.c_str());
    std::string expected = xdg + "/Ornavel studios/ZK4/2.80int/";
    EXPECT_EQ(dataFolder(true), expected);
    EXPECT_EQ(dataFolder(false), expected);
    EXPECT_EQ(userDataFolder(), expected);
    // The empty level is the data home itself, which does not exist beforehand and must be made
    // private too.
    for (const char* level : {"", "/Ornavel studios", "/Ornavel studios/ZK4", "/Ornavel studios/ZK4/2.80int"})
        EXPECT_EQ(rights(xdg + level), 0700u) << level;

    // An existing folder of ours loses any group and other rights it was given.
    chmod((xdg + "/Ornavel studios").c_str(), 0777);
    chmod((xdg + "/Ornavel studios/ZK4/2.80int").c_str(), 0750);
    // The lookup repairs rights on a parent level as well as on the last one: 0777 and 0750 both
    // return to 0700.
    EXPECT_EQ(dataFolder(true), expected);
    EXPECT_EQ(rights(xdg + "/Ornavel studios"), 0700u);
    EXPECT_EQ(rights(xdg + "/Ornavel studios/ZK4/2.80int"), 0700u);
    EXPECT_TRUE(fileExists(xdg + "/Ornavel studios"));
    EXPECT_FALSE(fileExists(xdg + "/nothing"));
}

TEST(DataFolders, aFolderOfAnotherUserIsRefusedAndLeftAlone)
{
    TempFolder temp;
    const std::string folder = temp.file("theirs");
    ASSERT_EQ(mkdir(folder.c_str(), 0777), 0);
    // mkdir's mode is cut by the umask, for instance 0777 to 0755 under 022, so the wide rights
    // are set again explicitly.
    chmod(folder.c_str(), 0777);
    // Naming an owner one above the real one makes our own folder look like someone else's, which
    // needs no root. The refusal must leave the mode as it was.
    EXPECT_FALSE(platform::keepFolderPrivate(folder, unsigned(geteuid()) + 1));
    EXPECT_EQ(rights(folder), 0777u);
    EXPECT_TRUE(platform::keepFolderPrivate(folder, unsigned(geteuid())));
    EXPECT_EQ(rights(folder), 0700u);
    // A folder that does not exist is no reason to refuse.
    EXPECT_TRUE(platform::keepFolderPrivate(temp.file("missing")));

    // Only root can give a folder away; then the data folder moves below the working folder.
    if (geteuid() != 0) return;
    ScopedEnvironment noSmartDrive("U3_APP_DATA_PATH", nullptr);
    const std::string xdg = temp.file("share");
    ScopedEnvironment dataHome("XDG_DATA_HOME", xdg.c_str());
    // The whole path is made while it is still ours, so that one level can change owner
    // afterwards.
    ASSERT_EQ(dataFolder(true), xdg + "/Ornavel studios/ZK4/2.80int/");
    // Only the middle level is given away. The folder below it stays ours, which shows that owning
    // the last level is not enough.
    ASSERT_EQ(chown((xdg + "/Ornavel studios/ZK4").c_str(), 12345, 12345), 0);
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::create_directory(temp.file("work"));
    // The fallback path is relative, so the working folder is moved inside the temporary one to
    // catch what gets created.
    std::filesystem::current_path(temp.file("work"));
    EXPECT_EQ(dataFolder(true), "./Ornavel studios/ZK4/2.80int/");
    EXPECT_TRUE(std::filesystem::is_directory(temp.file("work/Ornavel studios/ZK4/2.80int")));
    // The working folder belongs to the whole process, and this one goes away with temp.
    std::filesystem::current_path(previous);
}

TEST(DataFolders, homeFallbackAndSmartDrive)
{
    TempFolder temp;
    ScopedEnvironment noXdg("XDG_DATA_HOME", nullptr);
    ScopedEnvironment home("HOME", temp.path().c_str());
    {
        ScopedEnvironment noSmartDrive("U3_APP_DATA_PATH", nullptr);
        // Without XDG_DATA_HOME the data home is .local/share below HOME.
        EXPECT_EQ(dataFolder(true), temp.file(".local/share/Ornavel studios/ZK4/2.80int/"));
    }
    ScopedEnvironment smartDrive("U3_APP_DATA_PATH", temp.path().c_str());
    // With a drive path the argument matters: false gives the working folder, true the version's
    // folder on the drive. In the first test both gave the same path.
    EXPECT_EQ(dataFolder(false), "./");
    EXPECT_EQ(dataFolder(true), temp.file("2.80int/"));
    EXPECT_EQ(rights(temp.file("2.80int")), 0700u);
}

TEST(DataFolders, atomicSaveReplacesAndRefusesToFollowLinks)
{
    TempFolder temp;
    std::string path = temp.file("ZK4.hst");
    ASSERT_TRUE(saveFileAtomically(path, "first"));
    ASSERT_TRUE(saveFileAtomically(path, "second"));
    EXPECT_EQ(readWholeFile(path), "second");
    EXPECT_EQ(rights(path), 0600u);

    // A link planted at the destination is replaced, its target left alone.
    std::string victim = temp.file("victim");
    writeWholeFile(victim, "precious");
    ASSERT_EQ(symlink(victim.c_str(), temp.file("planted").c_str()), 0);
    // Opening this path for writing would follow the link and overwrite the victim; the save must
    // replace the link itself.
    ASSERT_TRUE(saveFileAtomically(temp.file("planted"), "save"));
    EXPECT_EQ(readWholeFile(victim), "precious");
    EXPECT_FALSE(std::filesystem::is_symlink(temp.file("planted")));

    // copyFile reads no link either: the crash copy cannot be pointed at another file.
    ASSERT_EQ(symlink(victim.c_str(), temp.file("log-link").c_str()), 0);
    copyFile(temp.file("log-link"), temp.file("copy"));
    EXPECT_FALSE(fileExists(temp.file("copy")));
    // Copying a regular file to the same destination works, so the missing copy above was due to
    // the link.
    copyFile(path, temp.file("copy"));
    EXPECT_EQ(readWholeFile(temp.file("copy")), "second");
}

TEST(DataFolders, failedWriteKeepsTheOldFile)
{
    TempFolder temp;
    std::string path = temp.file("ZK4.cfg");
    ASSERT_TRUE(saveFileAtomically(path, "old"));

    // A file-size limit makes the write fail part-way, as a full disk would.
    struct sigaction ignore {}, previous{};
    // Passing the size limit raises SIGXFSZ, which ends the process by default. With it ignored,
    // the write fails with an error that the code under test can handle.
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGXFSZ, &ignore, &previous);
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit tight = saved;
    // Only the soft limit is lowered, so the process may raise it again without special rights.
    tight.rlim_cur = 1024;  // room for the line on the captured error stream, which the limit holds too
    testing::internal::CaptureStderr();
    setrlimit(RLIMIT_FSIZE, &tight);
    // 4096 bytes cannot fit under a limit of 1024. The result is kept and checked only after the
    // limit is lifted, since a failure message might need to write to a file too.
    bool ok = saveFileAtomically(path, std::string(4096, 'n'));
    setrlimit(RLIMIT_FSIZE, &saved);
    sigaction(SIGXFSZ, &previous, nullptr);

    EXPECT_FALSE(ok);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Could not save '" + path + "': File too large. The file is left as it was.\n");
    EXPECT_EQ(readWholeFile(path), "old");
    size_t entries = 0;
    for (auto& entry : std::filesystem::directory_iterator(temp.path())) {
        (void)entry;
        ++entries;
    }
    EXPECT_EQ(entries, 1u);  // no temporary file left behind

    // A missing parent folder is not created; the save fails.
    EXPECT_FALSE(saveFileAtomically(temp.file("missing/folder/file"), "x"));
}

namespace {
// What two lookups of the data folder said: on the error stream, and kept for the log.
struct FolderReports {
    std::string errorStream;
    std::vector<std::string> forLog;
};

FolderReports reportsOfTwoLookups()
{
    // Throws away reports left by earlier lookups.
    takeFolderReports();
    testing::internal::CaptureStderr();
    dataFolder(true);
    // The folder is still unusable, yet this second lookup must add nothing to either output.
    dataFolder(true);
    FolderReports reports;
    reports.errorStream = testing::internal::GetCapturedStderr();
    reports.forLog = takeFolderReports();
    return reports;
}

std::string unusableLine(const std::string& folder, const std::string& reason)
{
    // The part both outputs share: the error stream adds a line end, the log puts "dataFolder(): "
    // in front.
    return "Nothing can be saved in the folder '" + folder + "': " + reason + ".";
}
}  // namespace

TEST(DataFolders, anUnusableFolderIsSaidOnceNamingItAndTheReason)
{
    ScopedEnvironment noSmartDrive("U3_APP_DATA_PATH", nullptr);
    struct Case {
        const char* level;  // below the data home
        const char* reason;
        // Puts the obstacle at the given path. As a plain function pointer it takes only lambdas
        // without captures.
        void (*make)(const std::string& path);
    };
    const Case cases[] = {
        {"/Ornavel studios", "it is a link to nothing",
         [](const std::string& path) { ASSERT_EQ(symlink("/nonexistent/zk4", path.c_str()), 0); }},
        {"/Ornavel studios/ZK4", "something other than a folder is in its place",
         [](const std::string& path) {
             // This obstacle sits one level further down, so the folders above it must exist
             // first.
             std::filesystem::create_directories(std::filesystem::path(path).parent_path());
             writeWholeFile(path, "a file");
         }},
    };
    for (const Case& c : cases) {
        TempFolder temp;
        const std::string xdg = temp.file("share");
        std::filesystem::create_directory(xdg);
        ScopedEnvironment dataHome("XDG_DATA_HOME", xdg.c_str());
        c.make(xdg + c.level);
        const FolderReports reports = reportsOfTwoLookups();
        // The line names the level that is in the way, such as ".../share/Ornavel studios", not
        // the full folder the lookup wanted.
        const std::string line = unusableLine(xdg + c.level, c.reason);
        EXPECT_EQ(reports.errorStream, line + "\n") << c.level;
        ASSERT_EQ(reports.forLog.size(), 1u) << c.level;
        EXPECT_EQ(reports.forLog[0], "dataFolder(): " + line);
    }

    // Said before any log existed: the first log written takes the line over.
    TempFolder temp;
    const std::string xdg = temp.file("share");
    std::filesystem::create_directory(xdg);
    ScopedEnvironment dataHome("XDG_DATA_HOME", xdg.c_str());
    writeWholeFile(xdg + "/Ornavel studios", "a file");
    takeFolderReports();
    // Captured only to keep the expected line out of the test's output; the text is dropped below.
    testing::internal::CaptureStderr();
    dataFolder(true);
    testing::internal::GetCapturedStderr();
    { Logger logger(temp.file("ZK4.log")); }
    // The logger's scope has ended, so its file is closed before it is read. Nothing was logged by
    // the test, so the line came from the logger itself.
    EXPECT_NE(readWholeFile(temp.file("ZK4.log"))
                  .find("dataFolder(): " + unusableLine(xdg + "/Ornavel studios",
                                                        "something other than a folder is in its place")),
              std::string::npos);
}

TEST(DataFolders, aDataFolderWithoutWriteRightIsSaid)
{
    ScopedEnvironment noSmartDrive("U3_APP_DATA_PATH", nullptr);
    TempFolder temp;
    const std::string xdg = temp.file("share");
    ScopedEnvironment dataHome("XDG_DATA_HOME", xdg.c_str());
    const std::string folder = dataFolder(true);
    // Each folder on the way changes owner, because the lookup refuses levels that belong to
    // another user and would then fail for a different reason.
    ASSERT_TRUE(giveToUnprivileged(temp.path().string()));
    for (const char* level : {"", "/Ornavel studios", "/Ornavel studios/ZK4", "/Ornavel studios/ZK4/2.80int"})
        ASSERT_TRUE(giveToUnprivileged(xdg + level));
    // Mode 0500 lets the owner list and enter the folder but not write to it.
    ASSERT_EQ(chmod(folder.c_str(), 0500), 0);
    // As root every folder is writable: the lookup runs as a user bound by the folder's mode.
    const int result = runUnprivileged(temp.path(), [&] {
        takeFolderReports();
        dataFolder(true);
        const std::vector<std::string> lines = takeFolderReports();
        const std::string expected =
            "dataFolder(): " + unusableLine(xdg + "/Ornavel studios/ZK4/2.80int", "it cannot be written to");
        // The comparison is handed back as a number, 0 for a match, and checked outside the
        // unprivileged run.
        return lines.size() == 1 && lines[0] == expected ? 0 : 1;
    });
    EXPECT_EQ(result, 0);
}
