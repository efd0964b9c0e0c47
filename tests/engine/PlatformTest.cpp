// The platform pieces the engine object and the shell stand on: the random generator and the
// instance lock file through which the stop option finds a running instance.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/system/EventPump.h"
#include "platform/system/InstanceLock.h"
#include "platform/system/Random.h"
#include "platform/system/UrlOpener.h"
#include "support/TempFolder.h"

TEST(RandomGenerator, SeededSequenceIsTheClassicOneAndStaysInRange)
{
    platform::seedRandom(1);
    EXPECT_EQ(platform::random(), 41);
    EXPECT_EQ(platform::random(), 18467);
    EXPECT_EQ(platform::random(), 6334);

    platform::seedRandom(0xdeadbeef);
    int lowest = platform::RANDOM_MAX, highest = 0;
    for (int i = 0; i < 100000; ++i) {
        const int value = platform::random();
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
    }
    EXPECT_EQ(lowest, 0);
    EXPECT_EQ(highest, platform::RANDOM_MAX);
}

TEST(UrlOpener, OpensOnlyWebAddressesAndTheLocalReadme)
{
    // Refused before anything is started: a stored address never picks a program or an option.
    for (const char* address : {"", "file:///etc/passwd", "-n http://example.org", "javascript:alert(1)",
                                "./readme.htm.desktop", "/tmp/readme.htm", "http://example.org\n-x"})
        EXPECT_FALSE(platform::openUrl(address)) << address;
}

namespace {

struct CloseCounter : platform::WindowEvents {
    void onActivate(bool) override {}
    void onLeftButtonDown(i32, i32) override {}
    void onClose() override { ++closes; }
    int closes = 0;
};

}  // namespace

TEST(EventPump, SignalsAndPostedRequestsBecomeOneCloseEach)
{
    for (const int signalNumber : {SIGINT, SIGTERM}) {
        platform::EventPump::installCloseSignals();
        platform::EventPump pump;
        CloseCounter counter;
        raise(signalNumber);  // the process goes on
        pump.dispatchPending(counter);
        pump.dispatchPending(counter);
        platform::EventPump::postCloseRequest();
        pump.dispatchPending(counter);
        pump.dispatchPending(counter);
        EXPECT_EQ(counter.closes, 2) << signalNumber;
    }
    signal(SIGINT, SIG_DFL);
    signal(SIGTERM, SIG_DFL);
}

// A frame loop that never reads the close request (or a close that hangs) still ends on the second
// signal, whether or not the first was dispatched.
TEST(EventPump, SecondSignalEndsTheProcess)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const bool dispatched : {false, true}) {
        EXPECT_EXIT(
            {
                platform::EventPump::installCloseSignals();
                raise(SIGTERM);
                if (dispatched) {
                    platform::EventPump pump;
                    CloseCounter counter;
                    pump.dispatchPending(counter);
                    if (counter.closes != 1) _exit(2);
                }
                raise(SIGTERM);
                _exit(0);
            },
            testing::KilledBySignal(SIGTERM), "")
            << dispatched;
    }
}

namespace {

// A child process that holds the lock until it receives SIGTERM; returns its pid.
pid_t startLockHolder(const std::string& path)
{
    int ready[2];
    if (pipe(ready) != 0) return -1;
    const pid_t child = fork();
    if (child == 0) {
        close(ready[0]);
        platform::InstanceLock lock;
        const char answer = lock.acquire(path) ? '1' : '0';
        if (write(ready[1], &answer, 1) != 1) _exit(2);
        pause();
        _exit(0);
    }
    close(ready[1]);
    char answer = 0;
    const bool acquired = read(ready[0], &answer, 1) == 1 && answer == '1';
    close(ready[0]);
    return acquired ? child : -1;
}

int waitForExitSignal(pid_t child)
{
    int status = 0;
    waitpid(child, &status, 0);
    return WIFSIGNALED(status) ? WTERMSIG(status) : 0;
}

}  // namespace

TEST(InstanceLock, StopRequestReachesTheRunningInstance)
{
    TempFolder folder;
    const std::string path = folder.file("ZK4.lock");
    const pid_t holder = startLockHolder(path);
    ASSERT_GT(holder, 0);

    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(platform::InstanceLock::findRunningInstance(path), holder);

    // A second instance cannot take the lock over while the first runs.
    platform::InstanceLock second;
    EXPECT_FALSE(second.acquire(path));

    EXPECT_TRUE(platform::InstanceLock::requestStop(path));
    EXPECT_EQ(waitForExitSignal(holder), SIGTERM);
}

TEST(InstanceLock, NothingRunsWhenTheFileIsStaleMissingOrForeign)
{
    TempFolder folder;
    const std::string path = folder.file("ZK4.lock");
    EXPECT_EQ(platform::InstanceLock::findRunningInstance(path), 0);
    EXPECT_FALSE(platform::InstanceLock::requestStop(path));

    // A file left by a crashed run names a process but nobody holds its lock.
    const pid_t parent = getppid();
    std::ofstream(path) << parent << "\n";
    EXPECT_EQ(platform::InstanceLock::findRunningInstance(path), 0);

    // The lock can be taken over; it is removed again on release.
    {
        platform::InstanceLock lock;
        EXPECT_TRUE(lock.acquire(path));
    }
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(InstanceLock, RefusesAPlantedLink)
{
    TempFolder folder;
    const std::string target = folder.file("elsewhere");
    std::ofstream(target) << "keep\n";
    const std::string path = folder.file("ZK4.lock");
    std::filesystem::create_symlink(target, path);

    platform::InstanceLock lock;
    EXPECT_FALSE(lock.acquire(path));
    EXPECT_EQ(readWholeFile(target), "keep\n");
    EXPECT_EQ(platform::InstanceLock::findRunningInstance(path), 0);
}

TEST(InstanceLock, IgnoresProcessIdsThatMustNeverBeSignalled)
{
    TempFolder folder;
    const std::string path = folder.file("ZK4.lock");
    // The holder's own file is rewritten below while it holds the lock.
    const pid_t holder = startLockHolder(path);
    ASSERT_GT(holder, 0);
    for (const char* text : {"0\n", "-1\n", "1\n", "12abc\n", "\n"}) {
        std::ofstream(path, std::ios::trunc) << text;
        EXPECT_EQ(platform::InstanceLock::findRunningInstance(path), 0) << text;
    }
    kill(holder, SIGTERM);
    waitForExitSignal(holder);
}
