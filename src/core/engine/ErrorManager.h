#pragma once
// Fatal errors: every failed assertion and every fatal error ends in ErrorManager::error, which
// keeps a crash screenshot, logs and shows the message, copies the log and ends the process with
// status 255. The macros work before the engine or its error manager exist.
#include <functional>
#include <string>

#include "core/engine/MethodName.h"
#include "core/Types.h"

class ClassInfo;
class Logger;

class ErrorManager {
public:
    ErrorManager();
    virtual ClassInfo* getClassInfo();
    virtual ~ErrorManager() = default;

    // printf-style; never returns.
    [[noreturn]] void error(const char* format, ...) __attribute__((format(printf, 2, 3)));

    // The fatal path for an expanded message with the engine's parts as far as they exist.
    [[noreturn]] static void fail(const std::string& message);
    // The fatal path's steps with the given log (may be null) and graphics state. A second entry
    // while the first is under way goes straight to the exit.
    [[noreturn]] static void runFatalPath(const std::string& message, Logger* logger, bool graphicsExist);
    // The fatal path is under way (its message box may be waiting).
    static bool reportingFatalError();

    // The user data folder, "crash.", the short name and ".jpg".
    static std::string getCrashScreenshotPath();

    // Filled by the graphics part: saves the crash screenshot to the path, returns a full-screen
    // display to a window and releases the device. Called only while the graphics part exists.
    using GraphicsCrashHook = std::function<void(const std::string& screenshotPath)>;
    static void setGraphicsCrashHook(GraphicsCrashHook hook);

    static ClassInfo classInfo;
};

// "S_OK" for every code that is not a failure, else "%s (0x%08x)" with the code's name.
std::string dxErrorString(i32 result);
// Where a result name table lives (the graphics layer); unknown codes read "Unknown".
using ResultNameFunction = const char* (*)(i32 result);
void setResultNameFunction(ResultNameFunction names);

// "Error: %s\n Statement: %s\n Function: %s()\n File: %s\n Line: %d" (statement given) or the form
// without the statement, then the fatal path.
[[noreturn]] void qelFatal(const char* errorText, const char* statement, const char* function, const char* file,
                           int line);
[[noreturn]] void qelFatalFormat(const char* function, const char* file, int line, const char* format, ...)
    __attribute__((format(printf, 4, 5)));

#define QEL_ASSERT(expr)                                                                   \
    do {                                                                                   \
        if (!(expr)) qelFatal("Assertion failed.", #expr, QEL_METHOD, __FILE__, __LINE__); \
    } while (0)
#define QEL_ERROR(...) qelFatalFormat(QEL_METHOD, __FILE__, __LINE__, __VA_ARGS__)
