/*
 * Writes the run's log: a header naming program, machine and user, then one line per call with the
 * milliseconds since the line before. A null stream means there is no log, either because opening
 * failed or because the crash copy closed it, and logging then does nothing. Code elsewhere can
 * log through the free function at the end, which finds the logger through the engine.
 */
#include "core/engine/Logger.h"

#include <limits.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <ctime>

#include "core/objects/ClassInfo.h"
#include "core/files/DataFolders.h"
#include "core/files/FileStream.h"
#include "core/engine/Formatting.h"
#include "core/app/Global.h"
#include "core/engine/Qel.h"
#include "platform/system/Clock.h"

QEL_REGISTER_CLASS(Logger, Logger, nullptr);

namespace {
constexpr const char* kVersion = "2.80int";

std::string computerName()
{
    char name[256] = {};
    // Passing one byte less than the zeroed buffer keeps a terminator even when a long name is
    // cut.
    if (gethostname(name, sizeof name - 1) != 0) return std::string();
    return name;
}

std::string userName()
{
    // A user id without an account entry gives null, and the name is then left empty.
    const passwd* user = getpwuid(getuid());
    return user && user->pw_name ? user->pw_name : "";
}

std::string programPath()
{
    char path[PATH_MAX + 1] = {};
    // readlink adds no terminator, so the string is built from the returned length; a failure
    // gives -1 and an empty path.
    ssize_t length = readlink("/proc/self/exe", path, PATH_MAX);
    return length > 0 ? std::string(path, static_cast<size_t>(length)) : std::string();
}
}  // namespace

Logger::Logger() : Logger(getLogPath()) {}

Logger::Logger(const std::string& logPath) : path(logPath)
{
    open();
    log("Application: %s version %s", appCode().c_str(), kVersion);
    log("Executing %s->%s->%s", computerName().c_str(), userName().c_str(), programPath().c_str());
    log("Log file: %s", path.c_str());
    log("Log date: %s UTC", timeStamp(std::time(nullptr)).c_str());
    // Folders found unusable before this log existed (finding its own folder among them).
    for (const std::string& line : takeFolderReports()) log("%s", line.c_str());
}

ClassInfo* Logger::getClassInfo()
{
    return &classInfo;
}

Logger::~Logger()
{
    delete pStream;
}

std::string Logger::getLogPath()
{
    return dataFolder(false) + appCode() + ".log";
}

std::string Logger::getCrashLogPath()
{
    return userDataFolder() + "crash." + appCode() + ".log";
}

void Logger::open()
{
    pStream = new FileStream(path, FILESTREAM_WRITE);
    if (!pStream->bOk) {
        // Without a log this is the only word of it.
        std::fprintf(stderr, "The log '%s' cannot be opened: %s. The game runs on without a log.\n", path.c_str(),
                     pStream->failure.c_str());
        delete pStream;
        pStream = nullptr;
    }
}

void Logger::log(const char* format, ...)
{
    if (!pStream) return;
    va_list args;
    va_start(args, format);
    std::string text = formatV(format, args);
    va_end(args);
    writeLine(text);
}

// The first line, and a line in the same millisecond as the last, carry only the tab, so the text
// column stays in place. The unsigned difference stays right when the counter wraps: from
// 4294967290 to 10 it gives +16.
void Logger::writeLine(const std::string& text)
{
    u32 now = platform::clock().milliseconds();
    const bool written = lastLineTime != 0 && lastLineTime != now
                             ? pStream->writeLine(::format("+%u\t%s", now - lastLineTime, text.c_str()))
                             : pStream->writeLine("\t" + text);
    lastLineTime = now;
    // The flag limits the stderr notice to the first failed write; later lines are still
    // attempted.
    if (!written && !bWriteFailed) {
        bWriteFailed = true;
        std::fprintf(stderr, "The log '%s' could not be written: lines from here on are lost.\n", path.c_str());
    }
}

// The null stream makes later log calls return at once and leaves the destructor nothing to delete
// twice.
void Logger::makeCrashCopy()
{
    delete pStream;  // closes the file
    pStream = nullptr;
    copyFile(path, getCrashLogPath());
}

// Lines logged before the engine or its logger exists are dropped silently, so this can be called
// at any stage of start-up.
void qelLogMethod(const char* function, const char* format, ...)
{
    if (!qel || !qel->pLogger) return;
    va_list args;
    va_start(args, format);
    std::string text = formatV(format, args);
    va_end(args);
    qel->pLogger->log("%s(): %s", function, text.c_str());
}
