#pragma once
// Runs a piece of a test in a forked child that always ends with _exit, whatever the piece does,
// so that it never runs on into the rest of the test program; what it did reaches the parent
// through a pipe.
#include <functional>
#include <string>

struct ForkedChildOutcome {
    bool ran = false;  // the body returned, and result is its value, whole
    int result = -1;
    int notReady = 0;  // prepare's code when the child could not be made ready
};

// In the child, prepare gives 0 once the child is ready, else a code of the caller's saying why
// not, and then the body is not run. When the body throws or the child does not end normally,
// the test fails naming the child ("the unprivileged child") and the outcome has not run.
ForkedChildOutcome runInForkedChild(const std::string& child, const std::function<int()>& prepare,
                                    const std::function<int()>& body);
