#pragma once
// "Class::method" of the current function, the name that log lines and fatal messages carry.
#include <string>

// "Class::method" from a compiler's pretty function signature.
std::string qelMethodName(const char* prettyFunction);

#define QEL_METHOD (qelMethodName(__PRETTY_FUNCTION__).c_str())
