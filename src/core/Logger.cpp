/*
 * Formats the message into a 4096-byte buffer, cutting longer text, and prints one stderr line.
 */
#include "core/Logger.h"

#include <cstdarg>
#include <cstdio>

void qelLogMethod(const char* function, const char* format, ...)
{
    char text[4096];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    std::fprintf(stderr, "%s(): %s\n", function, text);
}
