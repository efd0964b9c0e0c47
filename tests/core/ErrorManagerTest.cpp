/*
 * These tests take the fatal error path and check the message, the log, its crash copy and the
 * exit. A FatalErrorCatcher records the message boxes and turns the exit into a thrown FatalError,
 * so that a test can go on; the death test has none and lets a child process really end. The
 * graphics crash hook and the result name function are global, so each test that sets one clears
 * it again.
 */
#include <gtest/gtest.h>

#include "core/engine/ErrorManager.h"
#include "core/engine/Logger.h"
#include "support/FatalErrorCatcher.h"
#include "support/ScopedEnvironment.h"
#include "support/TempFolder.h"

namespace {
// What QEL_METHOD names inside a test body.
std::string testMethod(const char* suite, const char* test)
{
    // GoogleTest names a test's class from suite and test, here ErrorManager_messageForms_Test,
    // and runs its TestBody.
    return std::string(suite) + "_" + test + "_Test::TestBody";
}
}  // namespace

TEST(ErrorManager, messageForms)
{
    FatalErrorCatcher catcher;
    // The message carries the line of the macro, which is the next one; inserting a line between
    // them breaks the match.
    int line = __LINE__ + 1;
    EXPECT_FATAL_MESSAGE(QEL_ASSERT(1 + 1 == 3), "Error: Assertion failed.\n Statement: 1 + 1 == 3\n Function: " +
                                                     testMethod("ErrorManager", "messageForms") +
                                                     "()\n File: " + __FILE__ + "\n Line: " + std::to_string(line));
    line = __LINE__ + 1;
    // The argument itself holds "%d", which must come out as written and not be formatted again.
    EXPECT_FATAL_MESSAGE(QEL_ERROR("Key '%s' could not be found in section '%s'.", "k%d", "Qel"),
                         "Error: Key 'k%d' could not be found in section 'Qel'.\n Function: " +
                             testMethod("ErrorManager", "messageForms") + "()\n File: " + __FILE__ +
                             "\n Line: " + std::to_string(line));
    // Before any engine exists the message still reaches the user.
    ASSERT_EQ(catcher.boxes.size(), 2u);
    EXPECT_EQ(catcher.boxes[0].caption, "Error");
}

TEST(ErrorManager, crashLogIsTheWholeLogEndingWithMessageAndForcedExit)
{
    TempFolder temp;
    ScopedEnvironment smartDrive("U3_APP_DATA_PATH", temp.path().c_str());
    FatalErrorCatcher catcher;
    Logger logger(temp.file("ZK4.log"));
    logger.log("%s", "before the error");
    EXPECT_FATAL_MESSAGE(ErrorManager::runFatalPath("Error: boom 100%", &logger, false), "Error: boom 100%");

    // The fatal path has closed the log. Were the next line still written, the log would no longer
    // equal its crash copy.
    EXPECT_EQ(logger.pStream, nullptr);
    logger.log("dropped after the copy");
    std::string log = readWholeFile(temp.file("ZK4.log"));
    EXPECT_EQ(readWholeFile(Logger::getCrashLogPath()), log);
    // The last two lines; the second after its milliseconds since the first, when any passed.
    const std::string message = "ErrorManager::error(): Error: boom 100%\r\n";
    const std::string forcedExit = "\tErrorManager::error(): Forced exit.\r\n";
    const size_t last = log.rfind(message);
    ASSERT_NE(last, std::string::npos) << log;
    // What follows the message line, for example "+12" and then the forced exit line; the latter
    // is checked and cut off, leaving "+12" or nothing.
    std::string between = log.substr(last + message.size());
    ASSERT_GE(between.size(), forcedExit.size()) << log;
    EXPECT_EQ(between.substr(between.size() - forcedExit.size()), forcedExit) << log;
    between.resize(between.size() - forcedExit.size());
    EXPECT_TRUE(between.empty() || (between[0] == '+' && between.size() > 1 &&
                                    between.find_first_not_of("0123456789", 1) == std::string::npos))
        << log;
    EXPECT_NE(log.find("before the error"), std::string::npos);
    ASSERT_EQ(catcher.boxes.size(), 1u);
    EXPECT_EQ(catcher.boxes[0].text, "Error: boom 100%");
}

TEST(ErrorManager, assertionInsideCrashStepsGoesStraightToTheExit)
{
    FatalErrorCatcher catcher;
    int crashStepRuns = 0;
    ErrorManager::setGraphicsCrashHook([&](const std::string&) {
        ++crashStepRuns;
        // Fails inside the crash steps, so the fatal path is entered again while it is still
        // running.
        QEL_ASSERT(!"device lost while saving");
    });
    std::string message;
    try {
        ErrorManager::runFatalPath("first", nullptr, true);
    } catch (const FatalError& e) {
        message = e.what();
    }
    // The hook holds a reference to crashStepRuns, so it must be gone before that variable is.
    ErrorManager::setGraphicsCrashHook(nullptr);
    EXPECT_EQ(crashStepRuns, 1);
    // The nested assertion's message reaches the exit in place of "first", and no box is shown on
    // the way.
    EXPECT_NE(message.find("Statement: !\"device lost while saving\""), std::string::npos);
    EXPECT_TRUE(catcher.boxes.empty());
    // The path can be taken again once a test's exit hook has unwound it.
    EXPECT_FATAL_MESSAGE(ErrorManager::runFatalPath("second", nullptr, false), "second");
}

TEST(ErrorManagerDeathTest, fatalErrorWithoutEngineReportsAndEndsWith255)
{
    // The statement runs in a child process, and the last argument is a pattern sought in its
    // error stream.
    EXPECT_EXIT(QEL_ERROR("%s", "Crash requested."), testing::ExitedWithCode(255),
                "Error: Crash requested.\n Function: ");
}

TEST(ErrorManager, dxErrorString)
{
    EXPECT_EQ(dxErrorString(0), "S_OK");
    // A code with a clear sign bit is a success, even when it is not 0.
    EXPECT_EQ(dxErrorString(0x40), "S_OK");
    setResultNameFunction([](i32 code) -> const char* { return code == -2005530520 ? "D3DERR_DEVICELOST" : nullptr; });
    // -2005530520 and 0x88760868 are the same 32 bits.
    EXPECT_EQ(dxErrorString(-2005530520), "D3DERR_DEVICELOST (0x88760868)");
    // The function returns null for this code, which gives "Unknown" with the bits in hexadecimal.
    EXPECT_EQ(dxErrorString(-1), "Unknown (0xffffffff)");
    setResultNameFunction(nullptr);
}
