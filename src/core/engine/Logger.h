#pragma once
// The run's log: one text file written anew at each start, one line per call, each line prefixed
// with the milliseconds since the previous one ("+15\t") or a bare tab.
#include <string>

#include "core/engine/MethodName.h"
#include "core/Types.h"

class ClassInfo;
class FileStream;

class Logger {
public:
    // Opens the log in the log folder and writes the header; a log that cannot be opened is said on
    // the error stream, and the run goes on without it.
    Logger();
    // Opens the log at a given path (tests).
    explicit Logger(const std::string& logPath);
    virtual ClassInfo* getClassInfo();
    virtual ~Logger();
    Logger(const Logger&) = delete;
    Logger& operator=(const Logger&) = delete;

    void log(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // Closes the log and copies it over the crash log in the user data folder.
    void makeCrashCopy();

    static std::string getLogPath();
    static std::string getCrashLogPath();

    static ClassInfo classInfo;

    std::string path;
    FileStream* pStream = nullptr;
    u32 lastLineTime = 0;
    // Set once a line could not be written; said once on the error stream.
    bool bWriteFailed = false;

private:
    void open();
    void writeLine(const std::string& text);
};

// One line "%s(): %s": the reporting method's name and the text, which is never a format.
void qelLogMethod(const char* function, const char* format, ...) __attribute__((format(printf, 2, 3)));

#define QEL_LOG(...) qelLogMethod(QEL_METHOD, __VA_ARGS__)
