#pragma once
// The run's log. (Interim version: the foundation work replaces the bodies, the names stay.)
#include "core/Types.h"

// Logs one line "%s(): %s" with the reporting method's name and the formatted text.
void qelLogMethod(const char* function, const char* format, ...) __attribute__((format(printf, 2, 3)));

#define QEL_LOG(...) qelLogMethod(QEL_METHOD, __VA_ARGS__)
