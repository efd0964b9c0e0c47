/*
 * Brings each kind of fatal error to one sequence that records the failure, shows it and ends the
 * process. The free functions build the message text and hand it to the error manager if there is
 * one, or else straight to the static path. That path takes the logger and graphics state as
 * arguments, so it also runs when either is absent. A file-wide flag marks it as under way and
 * stops an error raised inside it from starting it again.
 */
#include "core/engine/ErrorManager.h"

#include <cstdarg>
#include <cstdio>

#include "core/objects/ClassInfo.h"
#include "core/files/DataFolders.h"
#include "core/engine/Formatting.h"
#include "core/app/Global.h"
#include "core/engine/Logger.h"
#include "core/engine/Qel.h"
#include "platform/system/FatalExit.h"
#include "platform/system/MessageBox.h"

QEL_REGISTER_CLASS(ErrorManager, ErrorManager, nullptr);

namespace {
// A local static is built on first use, so the hook can be set or read at any point of start-up,
// whatever order the files' globals are initialised in.
ErrorManager::GraphicsCrashHook& graphicsCrashHook()
{
    static ErrorManager::GraphicsCrashHook hook;
    return hook;
}

ResultNameFunction resultNames = nullptr;

// Set while the fatal path runs; cleared only when a test's exit hook throws out of it.
bool fatalPathEntered = false;

// The destructor matters only when the exit call throws: unwinding then clears the flag, and a
// later fatal error runs the full path again.
struct FatalPathGuard {
    FatalPathGuard() { fatalPathEntered = true; }
    ~FatalPathGuard() { fatalPathEntered = false; }
};

void logUnderError(Logger* logger, const std::string& text)
{
    if (logger) logger->log("%s(): %s", "ErrorManager::error", text.c_str());
}
}  // namespace

ErrorManager::ErrorManager()
{
    QEL_LOG("%s", "Starting...");
}

ClassInfo* ErrorManager::getClassInfo()
{
    return &classInfo;
}

void ErrorManager::setGraphicsCrashHook(GraphicsCrashHook hook)
{
    graphicsCrashHook() = std::move(hook);
}

std::string ErrorManager::getCrashScreenshotPath()
{
    return userDataFolder() + "crash." + appCode() + ".jpg";
}

void ErrorManager::error(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string message = formatV(format, args);
    va_end(args);
    fail(message);
}

void ErrorManager::fail(const std::string& message)
{
    if (qel) qel->bShuttingDown = 1;  // no mode change runs from here on
    runFatalPath(message, qel ? qel->pLogger : nullptr, qel && qel->pQelGraphics);
}

void ErrorManager::runFatalPath(const std::string& message, Logger* logger, bool graphicsExist)
{
    if (fatalPathEntered) {
        // An assertion inside the crash screenshot, the reset or the log copy: no second round.
        std::fprintf(stderr, "%s\n", message.c_str());
        platform::fatalExit(message);
    }
    FatalPathGuard guard;

    // The first call fetches the hook and tests that it is filled, since calling an empty
    // std::function throws; the second pair of parentheses runs it.
    if (graphicsExist && graphicsCrashHook()) graphicsCrashHook()(getCrashScreenshotPath());
    // Logged before the message box, which may wait for the user, so the reason is already
    // recorded if the process is ended meanwhile.
    logUnderError(logger, message);
    platform::showFatalMessageBox("Error", message);
    logUnderError(logger, "Forced exit.");
    // Must come after the last log line: making the copy closes the log, and later lines are
    // dropped.
    if (logger) logger->makeCrashCopy();
    platform::fatalExit(message);
}

bool ErrorManager::reportingFatalError()
{
    return fatalPathEntered;
}

void setResultNameFunction(ResultNameFunction names)
{
    resultNames = names;
}

// The sign decides: 1 also reads "S_OK", while -2147467259 without a known name gives "Unknown
// (0x80004005)".
std::string dxErrorString(i32 result)
{
    if (result >= 0) return "S_OK";
    const char* name = resultNames ? resultNames(result) : nullptr;
    return format("%s (0x%08x)", name ? name : "Unknown", static_cast<u32>(result));
}

void qelFatal(const char* errorText, const char* statement, const char* function, const char* file, int line)
{
    std::string message =
        statement ? format("Error: %s\n Statement: %s\n Function: %s()\n File: %s\n Line: %d", errorText, statement,
                           function, file, line)
                  : format("Error: %s\n Function: %s()\n File: %s\n Line: %d", errorText, function, file, line);
    // The message goes in as an argument, not as the format, because a quoted statement such as "a
    // % b == 0" holds percent signs. This call does not return, so the next line runs only without
    // an engine or error manager.
    if (qel && qel->pErrorManager) qel->pErrorManager->error("%s", message.c_str());
    ErrorManager::fail(message);
}

void qelFatalFormat(const char* function, const char* file, int line, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string text = formatV(format, args);
    va_end(args);
    qelFatal(text.c_str(), nullptr, function, file, line);
}
