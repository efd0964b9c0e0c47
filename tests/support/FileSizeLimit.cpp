/*
 * Hands a limit-setting step and the caller's body to runInForkedChild and turns the outcome into
 * one number, with -1 for a body that did not complete.
 */
#include "support/FileSizeLimit.h"

#include <csignal>

#include <gtest/gtest.h>

#include "support/ForkedChild.h"

int runWithFileSizeLimit(rlim_t bytes, const std::function<int()>& body)
{
    const auto prepare = [bytes] {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        rlimit limit{};
        if (::sigaction(SIGXFSZ, &ignore, nullptr) != 0 || ::getrlimit(RLIMIT_FSIZE, &limit) != 0) return 1;
        // The hard limit goes back as it was read; only the soft one moves.
        limit.rlim_cur = bytes;
        return ::setrlimit(RLIMIT_FSIZE, &limit) == 0 ? 0 : 1;
    };
    const ForkedChildOutcome outcome = runInForkedChild("the size-limited child", prepare, body);
    if (outcome.ran) return outcome.result;
    if (outcome.notReady != 0) ADD_FAILURE() << "the child could not limit its file size to " << bytes << " bytes";
    return -1;
}
