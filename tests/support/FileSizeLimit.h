#pragma once
// Runs a piece of a test where files cannot grow past a size, so that writes fail part-way as on
// a full disk: in a forked child with RLIMIT_FSIZE set and SIGXFSZ ignored (writes then fail with
// EFBIG), so the test process keeps its own limits.
#include <sys/resource.h>

#include <functional>

// The function's result (0 to 254) as the child's exit status; -1 when the child could not set the
// limit or did not end normally. The child never returns into the test.
int runWithFileSizeLimit(rlim_t bytes, const std::function<int()>& body);
