/*
 * Prints a fatal error to stderr and ends the process; the formatting variant builds its text
 * first and then takes the same exit.
 */
#include "core/ErrorManager.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <string_view>

std::string qelMethodName(const char* prettyFunction)
{
    std::string_view s(prettyFunction);
    auto paren = s.find('(');
    if (paren != std::string_view::npos) s = s.substr(0, paren);
    auto space = s.rfind(' ');
    if (space != std::string_view::npos) s = s.substr(space + 1);
    return std::string(s);
}

void qelFatal(const char* errorText, const char* statement, const char* function, const char* file, int line)
{
    if (statement)
        std::fprintf(stderr, "Error: %s\n Statement: %s\n Function: %s()\n File: %s\n Line: %d\n", errorText,
                     statement, function, file, line);
    else
        std::fprintf(stderr, "Error: %s\n Function: %s()\n File: %s\n Line: %d\n", errorText, function, file, line);
    // Ends at once with status 255, running no static destructors or atexit handlers, so nothing
    // else touches half-valid state.
    std::_Exit(255);
}

void qelFatalFormat(const char* function, const char* file, int line, const char* format, ...)
{
    char text[4096];
    va_list args;
    va_start(args, format);
    // Writes at most 4095 characters plus the terminator; longer text is cut.
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    qelFatal(text, nullptr, function, file, line);
}
