/*
 * Forks, lets the child run prepare and then the body, and carries one fixed-size Report back
 * through a pipe. The parent reads the report before it waits for the child, and uses it only when
 * the child also exited with status 0. The stage, not the value, tells how far the child got, so a
 * body may return any int.
 */
#include "support/ForkedChild.h"

#include <cerrno>

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

enum Stage : int { RAN, NOT_READY, THREW };

struct Report {
    int stage = -1;
    int value = -1;
};

[[noreturn]] void runChild(int channel, const std::function<int()>& prepare, const std::function<int()>& body)
{
    Report report;
    try {
        report.value = prepare();
        report.stage = NOT_READY;
        if (report.value == 0) {
            report.value = body();
            report.stage = RAN;
        }
    } catch (...) {
        report.stage = THREW;
    }
    // A short or failed write becomes exit status 1, which the parent counts as an abnormal end.
    const bool sent = ::write(channel, &report, sizeof report) == ssize_t(sizeof report);
    ::_exit(sent ? 0 : 1);
}

bool readReport(int channel, Report& report)
{
    auto* bytes = reinterpret_cast<char*>(&report);
    size_t got = 0;
    // A pipe may deliver fewer bytes than asked for, so the reads add up; a read of zero means the
    // child's end closed before a whole Report arrived.
    while (got < sizeof report) {
        const ssize_t n = ::read(channel, bytes + got, sizeof report - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        got += size_t(n);
    }
    return true;
}

}  // namespace

ForkedChildOutcome runInForkedChild(const std::string& child, const std::function<int()>& prepare,
                                    const std::function<int()>& body)
{
    ForkedChildOutcome outcome;
    int channel[2];
    if (::pipe(channel) != 0) {
        ADD_FAILURE() << "no pipe to " << child;
        return outcome;
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(channel[0]);
        runChild(channel[1], prepare, body);
    }
    ::close(channel[1]);
    Report report;
    const bool reported = pid > 0 && readReport(channel[0], report);
    ::close(channel[0]);
    int status = 0;
    // The wait happens even when no report came, so the child is still reaped.
    const bool ended = pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!reported || !ended) {
        ADD_FAILURE() << child << " did not end normally";
    } else if (report.stage == THREW) {
        ADD_FAILURE() << child << " threw";
    } else if (report.stage == NOT_READY) {
        outcome.notReady = report.value;
    } else {
        outcome.ran = true;
        outcome.result = report.value;
    }
    return outcome;
}
