#include "support/UnprivilegedChild.h"

#include <cerrno>

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

constexpr uid_t NOBODY = 65534;

// What the child reports, with the body's result, before it ends.
enum Outcome : int { RAN, KEPT_ITS_RIGHTS, CANNOT_ENTER, THREW };

struct Report {
    int outcome = -1;
    int result = -1;
};

bool dropRights()
{
    return ::geteuid() != 0 ||
           (::setgroups(0, nullptr) == 0 && ::setgid(unprivilegedGid()) == 0 && ::setuid(unprivilegedUid()) == 0);
}

[[noreturn]] void runChild(int channel, const std::filesystem::path& testFolder, const std::function<int()>& body)
{
    Report report;
    if (!dropRights()) {
        report.outcome = KEPT_ITS_RIGHTS;
    } else if (::access(testFolder.c_str(), X_OK) != 0) {
        report.outcome = CANNOT_ENTER;
    } else {
        try {
            report.result = body();
            report.outcome = RAN;
        } catch (...) {
            report.outcome = THREW;
        }
    }
    const bool sent = ::write(channel, &report, sizeof report) == ssize_t(sizeof report);
    ::_exit(sent ? 0 : 1);
}

bool readReport(int channel, Report& report)
{
    auto* bytes = reinterpret_cast<char*>(&report);
    size_t got = 0;
    while (got < sizeof report) {
        const ssize_t n = ::read(channel, bytes + got, sizeof report - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        got += size_t(n);
    }
    return true;
}

}  // namespace

uid_t unprivilegedUid()
{
    return ::geteuid() == 0 ? NOBODY : ::geteuid();
}

gid_t unprivilegedGid()
{
    return ::geteuid() == 0 ? NOBODY : ::getegid();
}

int runUnprivileged(const std::filesystem::path& testFolder, const std::function<int()>& body)
{
    int channel[2];
    if (::pipe(channel) != 0) {
        ADD_FAILURE() << "no pipe to an unprivileged child";
        return -1;
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        runChild(channel[1], testFolder, body);
    }
    ::close(channel[1]);
    Report report;
    const bool reported = child > 0 && readReport(channel[0], report);
    ::close(channel[0]);
    int status = 0;
    const bool ended = child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) &&
                       WEXITSTATUS(status) == 0;
    if (!reported || !ended) {
        ADD_FAILURE() << "the unprivileged child did not end normally";
        return -1;
    }
    switch (report.outcome) {
    case RAN: return report.result;
    case KEPT_ITS_RIGHTS: ADD_FAILURE() << "the child could not drop its rights"; break;
    case CANNOT_ENTER:
        ADD_FAILURE() << "the child (uid " << unprivilegedUid() << ") cannot enter " << testFolder
                      << ", which holds its files";
        break;
    default: ADD_FAILURE() << "the unprivileged child threw"; break;
    }
    return -1;
}

bool giveToUnprivileged(const std::string& path)
{
    return ::geteuid() != 0 || ::lchown(path.c_str(), unprivilegedUid(), unprivilegedGid()) == 0;
}
