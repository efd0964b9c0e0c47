#pragma once
// Fatal errors: every failed assertion and every fatal error ends in ErrorManager::error.
// (Interim version: the foundation work replaces the bodies, the names stay.)
#include <string>

#include "core/Types.h"

// "Class::method" from a compiler's pretty function signature.
std::string qelMethodName(const char* prettyFunction);

// Reports "Error: %s\n Statement: %s\n Function: %s()\n File: %s\n Line: %d" (statement given)
// or the form without the statement, then ends the process. Works before the engine exists.
[[noreturn]] void qelFatal(const char* errorText, const char* statement, const char* function, const char* file,
                           int line);
[[noreturn]] void qelFatalFormat(const char* function, const char* file, int line, const char* format, ...)
    __attribute__((format(printf, 4, 5)));

#define QEL_METHOD (qelMethodName(__PRETTY_FUNCTION__).c_str())
#define QEL_ASSERT(expr)                                                           \
    do {                                                                           \
        if (!(expr)) qelFatal("Assertion failed.", #expr, QEL_METHOD, __FILE__, __LINE__); \
    } while (0)
#define QEL_ERROR(...) qelFatalFormat(QEL_METHOD, __FILE__, __LINE__, __VA_ARGS__)
