#pragma once
// Runs a piece of a test where files cannot grow past a size, so that writes fail part-way as on
// a full disk: in a forked child with RLIMIT_FSIZE set and SIGXFSZ ignored (writes then fail with
// EFBIG), so the test process keeps its own limits.
#include <sys/resource.h>

#include <functional>

// The function's result, whatever its value. The child ends when the function returns or throws
// and never runs on into the test. The test fails, and -1 is returned, when the child could not
// set the limit, threw or did not end normally.
int runWithFileSizeLimit(rlim_t bytes, const std::function<int()>& body);
