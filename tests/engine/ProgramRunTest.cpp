// Runs the real program headless in a folder of its own, as a player would start it, and checks
// what it leaves behind: its log, its user configuration, its crash log and its exit status.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// The test program lives in <build>/tests, the game in <build>/game.
fs::path programPath()
{
    return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "game" / "zk4";
}

const char* const STATIC_CONFIGURATION =
    "[Language]\nbMultilanguage=Yes\nsingleLanguage=0\n"
    "[Edition]\nbHoliday=No\n"
    "[Graphics]\nditherDepth=16\n"
    "[Input]\nhardwareMouseScaling=1.0\n";

class ProgramRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fs::exists(programPath())) << programPath();
        prepareWorkFolder(workFolder());
        fs::create_directories(dataHome());
    }

    static void prepareWorkFolder(const fs::path& work)
    {
        fs::create_directories(work);
        // The program mounts its data archive and reads the channel logo from its working folder.
        const char* dataFolder = std::getenv("ZK4_DATA_DIR");
        const fs::path data = dataFolder && *dataFolder ? fs::path(dataFolder) : programPath().parent_path();
        for (const char* name : {"ZK4.dat", "channel.tga"})
            if (fs::exists(data / name)) fs::create_symlink(data / name, work / name);
    }

    void TearDown() override
    {
        for (pid_t pid : running) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }

    fs::path workFolder() const { return folder.path() / "game"; }
    fs::path dataHome() const { return folder.path() / "data"; }
    fs::path userFolder() const { return dataHome() / "Ornavel studios" / "ZK4" / "2.80int"; }
    std::string log() const { return readWholeFile((userFolder() / "ZK4.log").string()); }
    // What the runs wrote on their error stream, unless a run was given a file of its own.
    fs::path errorStreamPath() const { return folder.path() / "stderr.txt"; }
    std::string errorStream() const { return readWholeFile(errorStreamPath().string()); }

    void writeStaticConfiguration(const std::string& text)
    {
        writeWholeFile((workFolder() / "ZK4.cfg.static").string(), text);
    }

    // Variables set for the program after the defaults; one without a value is unset.
    using Environment = std::vector<std::pair<std::string, std::optional<std::string>>>;

    // errorStream: a file that receives the program's error stream, or empty for errorStreamPath();
    // work: the working folder, when not workFolder().
    pid_t start(const std::vector<std::string>& arguments = {}, const Environment& environment = {},
                const std::string& errorStream = "", const fs::path& work = {})
    {
        const pid_t child = fork();
        if (child == 0) {
            if (chdir((work.empty() ? workFolder() : work).c_str()) != 0) _exit(126);
            setenv("XDG_DATA_HOME", dataHome().c_str(), 1);
            unsetenv("U3_APP_DATA_PATH");
            setenv("SDL_VIDEODRIVER", "offscreen", 1);
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            for (const auto& [name, value] : environment) {
                if (value)
                    setenv(name.c_str(), value->c_str(), 1);
                else
                    unsetenv(name.c_str());
            }
            const int file = errorStream.empty()
                                 ? open(errorStreamPath().c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600)
                                 : open(errorStream.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
            if (file < 0 || dup2(file, STDERR_FILENO) < 0) _exit(126);
            const std::string program = programPath().string();
            std::vector<char*> argv{const_cast<char*>(program.c_str())};
            for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
            argv.push_back(nullptr);
            execv(program.c_str(), argv.data());
            _exit(127);
        }
        running.push_back(child);
        return child;
    }

    // The exit status, or -1 when the program did not end in time (it is then killed).
    int waitForExit(pid_t child, std::chrono::seconds limit = std::chrono::seconds(20))
    {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        int status = 0;
        while (waitpid(child, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) return -1;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        std::erase(running, child);
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

    bool waitForLog(const std::string& text, std::chrono::seconds limit = std::chrono::seconds(20))
    {
        return waitForText(userFolder() / "ZK4.log", text, limit);
    }

    static bool waitForText(const fs::path& file, const std::string& text,
                            std::chrono::seconds limit = std::chrono::seconds(20))
    {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (readWholeFile(file.string()).find(text) == std::string::npos) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return true;
    }

    // Starts the program and waits until it runs its frames.
    pid_t startRunning()
    {
        writeStaticConfiguration(STATIC_CONFIGURATION);
        const pid_t child = start();
        EXPECT_TRUE(waitForLog("WMhooks::doFrame(): Entering game loop.")) << log();
        return child;
    }

    TempFolder folder;
    std::vector<pid_t> running;
};

// The lines in order, each found after the one before.
void expectInOrder(const std::string& text, const std::vector<std::string>& lines)
{
    size_t at = 0;
    for (const std::string& line : lines) {
        const size_t found = text.find(line, at);
        ASSERT_NE(found, std::string::npos) << "missing after offset " << at << ": " << line << "\n" << text;
        at = found + line.size();
    }
}

TEST_F(ProgramRun, CloseRequestShutsDownThroughTheNumberedStepsAndSavesTheConfiguration)
{
    const pid_t game = startRunning();
    kill(game, SIGTERM);
    ASSERT_EQ(waitForExit(game), 0) << log();

    const std::string text = log();
    EXPECT_EQ(text.rfind("\tApplication: ZK4 version 2.80int\r\n", 0), 0u) << text;
    std::vector<std::string> lines{"Version: QelXX build ", "Qel::Qel(): Started.\r\n",
                                   "WMhooks::doFrame(): Entering game loop.\r\n",
                                   "Qel::~Qel(): Initiating shutdown...\r\n", "Qel::~Qel(): Rendered "};
    for (int step = 1; step <= 14; ++step) lines.push_back("Qel::~Qel(): " + std::to_string(step) + "...\r\n");
    lines.push_back("Qel::~Qel(): Done. Clean exit.\r\n");
    expectInOrder(text, lines);
    // Release mode: no leak report.
    EXPECT_EQ(text.find("Objects still allocated"), std::string::npos);

    const std::string configuration = readWholeFile((userFolder() / "ZK4.cfg").string());
    for (const char* key : {"warning=", "debugLevel=0", "debugCode=1", "frameRate=0.01500000",
                            "maxFrameDuration=0.05000000", "defaultLanguage=-1", "bTickWhilePaused=Yes"})
        EXPECT_NE(configuration.find(std::string(key)), std::string::npos) << key << "\n" << configuration;
    EXPECT_NE(configuration.find("[Qel]"), std::string::npos);
    // The stop option's lock file goes with the instance.
    EXPECT_FALSE(fs::exists(userFolder() / "ZK4.lock"));
}

TEST_F(ProgramRun, StopOptionClosesTheRunningInstanceAndEnds)
{
    const pid_t game = startRunning();
    const auto before = std::chrono::steady_clock::now();
    const pid_t stopper = start({"-U3stop"});
    EXPECT_EQ(waitForExit(stopper), 0);
    // The stopper waits 2 s after its request.
    EXPECT_GE(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(1900));
    EXPECT_EQ(waitForExit(game), 0) << log();
    EXPECT_NE(log().find("Qel::~Qel(): Done. Clean exit."), std::string::npos);
}

TEST_F(ProgramRun, StopOptionWithoutARunningInstanceEndsAtOnce)
{
    const auto before = std::chrono::steady_clock::now();
    EXPECT_EQ(waitForExit(start({"-U3stop"})), 0);
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(1500));
    EXPECT_FALSE(fs::exists(userFolder() / "ZK4.log"));
}

struct NoDisplayCase {
    const char* name;
    std::optional<std::string> videoDriver;  // none: SDL picks, as for a player
    const char* said;
};

void PrintTo(const NoDisplayCase& c, std::ostream* out)
{
    *out << c.name;
}

class NoDisplay : public ProgramRun, public ::testing::WithParamInterface<NoDisplayCase> {};

// SDL would otherwise fall back on its offscreen driver and the game run unseen, holding its lock.
TEST_P(NoDisplay, IsSaidInTheLogAndOnTheErrorStreamAndEndsWithAFailure)
{
    const NoDisplayCase& c = GetParam();
    writeStaticConfiguration(STATIC_CONFIGURATION);
    const pid_t game = start({}, {{"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt},
                                  {"SDL_VIDEODRIVER", c.videoDriver}});
    EXPECT_EQ(waitForExit(game), 1) << log();
    EXPECT_NE(errorStream().find(c.said), std::string::npos) << errorStream();
    EXPECT_NE(log().find("CGameApp::InitInstance(): " + std::string(c.said)), std::string::npos) << log();
    EXPECT_EQ(log().find("Entering game loop."), std::string::npos) << log();
    EXPECT_FALSE(fs::exists(userFolder() / "ZK4.lock"));
}

INSTANTIATE_TEST_SUITE_P(
    Start, NoDisplay,
    ::testing::Values(NoDisplayCase{"NoDriverNamed", std::nullopt,
                                    "No display can show the game's window (DISPLAY and WAYLAND_DISPLAY name "
                                    "none that answers); the game ends."},
                      NoDisplayCase{"X11Named", "x11", "SDL video could not start: "}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProgramRun, LogThatCannotBeOpenedIsSaidOnTheErrorStreamAndTheGameRunsOn)
{
    // A FIFO without a reader at the log's path: opening it for writing would wait for ever.
    fs::create_directories(userFolder());
    const fs::path logPath = userFolder() / "ZK4.log";
    ASSERT_EQ(mkfifo(logPath.c_str(), 0600), 0);
    writeStaticConfiguration(STATIC_CONFIGURATION);
    const pid_t game = start();
    const std::string said = "The log '" + logPath.string() + "' cannot be opened: it is not a regular file.";
    ASSERT_TRUE(waitForText(errorStreamPath(), said, std::chrono::seconds(10))) << errorStream();
    kill(game, SIGTERM);
    EXPECT_EQ(waitForExit(game, std::chrono::seconds(10)), 0) << errorStream();
    // It ran through to the shutdown, which saves the configuration.
    EXPECT_TRUE(fs::exists(userFolder() / "ZK4.cfg"));
    EXPECT_TRUE(fs::is_fifo(logPath));
}

// Xvfb on a display number of its own choosing; stopping it ends the server as a logout does.
class XServer {
public:
    static bool installed()
    {
        const char* path = std::getenv("PATH");
        std::string folders = path ? path : "/usr/bin";
        for (size_t start = 0; start <= folders.size();) {
            const size_t end = std::min(folders.find(':', start), folders.size());
            if (access((folders.substr(start, end - start) + "/Xvfb").c_str(), X_OK) == 0) return true;
            start = end + 1;
        }
        return false;
    }

    // The display name (":N"), or empty when the server did not start.
    std::string start()
    {
        int pipeEnds[2];
        if (pipe(pipeEnds) != 0) return "";
        pid = fork();
        if (pid == 0) {
            close(pipeEnds[0]);
            const int quiet = open("/dev/null", O_WRONLY);
            dup2(quiet, STDOUT_FILENO);
            dup2(quiet, STDERR_FILENO);
            const std::string fd = std::to_string(pipeEnds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24", "-nolisten", "tcp",
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        close(pipeEnds[1]);
        std::string number;
        pollfd ready{pipeEnds[0], POLLIN, 0};
        char c = 0;
        while (poll(&ready, 1, 10000) == 1 && read(pipeEnds[0], &c, 1) == 1 && c != '\n') number += c;
        close(pipeEnds[0]);
        return number.empty() ? "" : ":" + number;
    }

    // A frozen server serves nothing: a client waits in its next request that needs an answer.
    void freeze()
    {
        if (pid > 0) kill(pid, SIGSTOP);
    }

    // A frozen server is killed, as it would not act on SIGTERM.
    void stop(int signal = SIGTERM)
    {
        if (pid <= 0) return;
        kill(pid, signal);
        waitpid(pid, nullptr, 0);
        pid = -1;
    }

    ~XServer() { stop(SIGKILL); }

private:
    pid_t pid = -1;
};

// The program on an X server of its own.
class ProgramOnXServer : public ProgramRun {
protected:
    void SetUp() override
    {
        ProgramRun::SetUp();
        if (!XServer::installed()) GTEST_SKIP() << "Xvfb is not installed";
        display = server.start();
        ASSERT_FALSE(display.empty());
    }

    // staticConfiguration null: no static file. The error stream goes to errors().
    pid_t startOnServer(const std::optional<std::string>& videoDriver,
                        const char* staticConfiguration = STATIC_CONFIGURATION)
    {
        if (staticConfiguration) writeStaticConfiguration(staticConfiguration);
        return start({}, {{"DISPLAY", display}, {"SDL_VIDEODRIVER", videoDriver}}, errorsPath);
    }

    std::string errors() const { return readWholeFile(errorsPath); }

    XServer server;
    std::string display;
    const std::string errorsPath = folder.file("game.stderr");
};

TEST_F(ProgramOnXServer, LostDisplaySavesTheFilesSaysSoAndEndsAtOnce)
{
    const pid_t game = startOnServer("x11");
    // Loaded and waiting for the language choice, so that every frame is a short one; nothing saved yet.
    ASSERT_TRUE(waitForLog("Loader::loadStuff(): Multilanguage mode")) << log();
    for (const char* name : {"ZK4.hst", "ZK4.pro", "ZK4.cfg"}) ASSERT_FALSE(fs::exists(userFolder() / name)) << name;

    server.stop();
    const auto ended = std::chrono::steady_clock::now();
    EXPECT_EQ(waitForExit(game, std::chrono::seconds(10)), 1) << log();
    EXPECT_LT(std::chrono::steady_clock::now() - ended, std::chrono::milliseconds(2000));

    const char* const line = "The display connection was lost; the settings were saved and the game ends.";
    EXPECT_NE(log().find("WMhooks::displayLost(): " + std::string(line) + "\r\n"), std::string::npos) << log();
    EXPECT_NE(errors().find(line), std::string::npos) << errors();
    for (const char* name : {"ZK4.hst", "ZK4.pro", "ZK4.cfg"}) EXPECT_TRUE(fs::exists(userFolder() / name)) << name;
    EXPECT_FALSE(fs::exists(userFolder() / "ZK4.lock"));
}

// Whether the process has mapped a file whose name holds the text.
bool hasMapped(pid_t pid, const std::string& text)
{
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    std::string line;
    while (std::getline(maps, line))
        if (line.find(text) != std::string::npos) return true;
    return false;
}

TEST_F(ProgramOnXServer, DisplayLostWhileTheWindowIsMadeIsSaidAndLeavesNoLock)
{
    const pid_t game = startOnServer("x11");
    // The window's GL context loads the GL library first: the window is being made, and its next
    // request that needs an answer waits in the X library for the frozen server. (Until the program
    // is started, the child holds the test's own mappings.)
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    const auto started = [&] {
        std::error_code error;
        return fs::read_symlink("/proc/" + std::to_string(game) + "/exe", error) == programPath();
    };
    while (!(started() && hasMapped(game, "libGL.so")) && std::chrono::steady_clock::now() < deadline) {
    }
    server.freeze();
    ASSERT_TRUE(hasMapped(game, "libGL.so"));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    server.stop(SIGKILL);

    EXPECT_EQ(waitForExit(game, std::chrono::seconds(10)), 1) << errors();
    EXPECT_NE(errors().find("The display connection was lost; the settings were not saved and the game ends."),
              std::string::npos)
        << errors();
    EXPECT_FALSE(fs::exists(userFolder() / "ZK4.lock"));
}

// The fatal error of a start without a static configuration, with its box up on a server of its
// own; the box needs the server's X fonts.
class FatalBox : public ProgramOnXServer {
protected:
    void SetUp() override
    {
        ProgramOnXServer::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        game = startOnServer(std::nullopt, nullptr);
        // SDL draws the box in a forked child and waits for it; the error is logged before. (SDL's
        // start may fork a helper of its own, long gone by then.)
        ASSERT_TRUE(waitForLog("ErrorManager::error(): Error: ")) << errors();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while ((box = firstChildOf(game)) == 0 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ASSERT_NE(box, 0) << "no box came up (are X fonts installed?)\n" << errors();
    }

    static pid_t firstChildOf(pid_t pid)
    {
        const std::string id = std::to_string(pid);
        std::ifstream children("/proc/" + id + "/task/" + id + "/children");
        pid_t child = 0;
        return children >> child ? child : 0;
    }

    // The fatal path ran to its end: the crash log is the whole log, and nothing was saved.
    void expectTheFatalEnd()
    {
        const std::string text = log();
        EXPECT_NE(text.find("ErrorManager::error(): Forced exit.\r\n"), std::string::npos) << text;
        EXPECT_EQ(readWholeFile((userFolder() / "crash.ZK4.log").string()), text);
        for (const char* name : {"ZK4.hst", "ZK4.pro", "ZK4.cfg", "ZK4.lock"})
            EXPECT_FALSE(fs::exists(userFolder() / name)) << name;
    }

    pid_t game = 0;
    pid_t box = 0;
};

TEST_F(FatalBox, CloseRequestEndsTheProgramAtOnceWithTheFatalStatus)
{
    kill(game, SIGTERM);
    EXPECT_EQ(waitForExit(game, std::chrono::seconds(5)), 255) << errors();
    expectTheFatalEnd();
    // The box went with the program.
    EXPECT_NE(kill(box, 0), 0);
}

TEST_F(FatalBox, LostDisplayEndsTheBoxAloneAndSavesNothing)
{
    // Long enough for the box to be drawn on its own connection.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    server.stop();
    EXPECT_EQ(waitForExit(game, std::chrono::seconds(10)), 255) << errors();
    expectTheFatalEnd();
    EXPECT_EQ(errors().find("The display connection was lost"), std::string::npos) << errors();
}

struct SecondCopyCase {
    const char* name;
    // Each copy's smart-drive data folder below the test's folder; null: the user's data folder.
    const char* firstDataFolder;
    const char* secondDataFolder;
    // The second copy runs in a working folder of its own, so it has a log of its own.
    bool ownWorkFolder;
};

void PrintTo(const SecondCopyCase& c, std::ostream* out)
{
    *out << c.name;
}

class SecondCopy : public ProgramRun, public ::testing::WithParamInterface<SecondCopyCase> {
protected:
    Environment dataEnvironment(const char* smartDriveFolder)
    {
        if (!smartDriveFolder) return {};
        fs::create_directories(folder.path() / smartDriveFolder);
        return {{"U3_APP_DATA_PATH", (folder.path() / smartDriveFolder).string()}};
    }

    fs::path savedFolder(const char* smartDriveFolder) const
    {
        return smartDriveFolder ? folder.path() / smartDriveFolder / "2.80int" : userFolder();
    }
};

// A second copy would save its whole files over the first's at its end, and open the log anew.
TEST_P(SecondCopy, EndsBeforeTouchingTheRunningCopysFilesOrLog)
{
    const SecondCopyCase& c = GetParam();
    writeStaticConfiguration(STATIC_CONFIGURATION);
    // With a smart-drive folder the log is written to the working folder, which both copies share.
    const fs::path logFile = (c.firstDataFolder ? workFolder() : userFolder()) / "ZK4.log";
    const pid_t game = start({}, dataEnvironment(c.firstDataFolder));
    ASSERT_TRUE(waitForText(logFile, "WMhooks::doFrame(): Entering game loop.")) << readWholeFile(logFile.string());
    const std::string logBefore = readWholeFile(logFile.string());

    const std::string errors = folder.file("second.stderr");
    const fs::path secondWork = c.ownWorkFolder ? folder.path() / "second" : workFolder();
    if (c.ownWorkFolder) {
        prepareWorkFolder(secondWork);
        fs::copy_file(workFolder() / "ZK4.cfg.static", secondWork / "ZK4.cfg.static");
    }
    EXPECT_EQ(waitForExit(start({}, dataEnvironment(c.secondDataFolder), errors, secondWork)), 1);
    if (c.ownWorkFolder) {
        EXPECT_FALSE(fs::exists(secondWork / "ZK4.log"));
    }
    EXPECT_NE(readWholeFile(errors).find("Another copy of the game is already running; this one ends."),
              std::string::npos)
        << readWholeFile(errors);
    EXPECT_EQ(readWholeFile(logFile.string()).rfind(logBefore, 0), 0u) << readWholeFile(logFile.string());
    for (const char* name : {"ZK4.hst", "ZK4.pro", "ZK4.cfg"}) {
        EXPECT_FALSE(fs::exists(savedFolder(c.firstDataFolder) / name)) << name;
        EXPECT_FALSE(fs::exists(savedFolder(c.secondDataFolder) / name)) << name;
    }

    // The running copy is still the one the stop request finds, and saves at its end.
    EXPECT_EQ(readWholeFile((savedFolder(c.firstDataFolder) / "ZK4.lock").string()), std::to_string(game) + "\n");
    kill(game, SIGTERM);
    ASSERT_EQ(waitForExit(game), 0);
    const std::string logAfter = readWholeFile(logFile.string());
    EXPECT_EQ(logAfter.rfind(logBefore, 0), 0u);
    EXPECT_NE(logAfter.find("Qel::~Qel(): Done. Clean exit."), std::string::npos);
    for (const char* name : {"ZK4.hst", "ZK4.pro", "ZK4.cfg"})
        EXPECT_TRUE(fs::exists(savedFolder(c.firstDataFolder) / name)) << name;
}

INSTANTIATE_TEST_SUITE_P(RunningCopy, SecondCopy,
                         ::testing::Values(SecondCopyCase{"SameDataFolder", nullptr, nullptr, false},
                                           SecondCopyCase{"SameDataFolderOnly", "drive", "drive", true},
                                           SecondCopyCase{"SameLogOnly", "driveA", "driveB", false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct FatalCase {
    const char* name;
    const char* staticConfiguration;  // null: no static file at all
    const char* message;
};

void PrintTo(const FatalCase& c, std::ostream* out)
{
    *out << c.name;
}

class ProgramFatal : public ProgramRun, public ::testing::WithParamInterface<FatalCase> {};

TEST_P(ProgramFatal, WritesTheMessageFormsAndTheCrashLogAndExitsWith255)
{
    const FatalCase& c = GetParam();
    if (c.staticConfiguration) writeStaticConfiguration(c.staticConfiguration);
    ASSERT_EQ(waitForExit(start()), 255) << log();

    const std::string text = log();
    expectInOrder(text, {"ErrorManager::error(): Error: " + std::string(c.message) + "\n Function: ",
                         "()\n File: ", "\n Line: ", "ErrorManager::error(): Forced exit.\r\n"});
    EXPECT_EQ(text.find("Qel::Qel(): Started."), std::string::npos);
    EXPECT_EQ(errorStream().rfind("Error: " + std::string(c.message) + "\n Function: ", 0), 0u) << errorStream();
    EXPECT_EQ(readWholeFile((userFolder() / "crash.ZK4.log").string()), text);
    // Nothing is saved after a fatal error.
    EXPECT_FALSE(fs::exists(userFolder() / "ZK4.cfg"));
}

INSTANTIATE_TEST_SUITE_P(
    StartUp, ProgramFatal,
    ::testing::Values(FatalCase{"NoStaticFile", nullptr, "File './ZK4.cfg.static' does not exist."},
                      FatalCase{"MissingStaticKey",
                                "[Language]\nbMultilanguage=Yes\nsingleLanguage=0\n[Edition]\nbHoliday=No\n"
                                "[Graphics]\nditherDepth=16\n[Input]\n",
                                "Key 'hardwareMouseScaling' could not be found in section 'Input'."}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
