/*
 * Forks through runInForkedChild, drops root's ids in the child and checks that it can enter the
 * test folder before the body runs. The parent turns whatever stopped the child into a test
 * failure.
 */
#include "support/UnprivilegedChild.h"

#include <grp.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "support/ForkedChild.h"

namespace {

constexpr uid_t NOBODY = 65534;

// Why the child could not be made ready.
enum NotReady : int { READY, KEPT_ITS_RIGHTS, CANNOT_ENTER };

bool dropRights()
{
    // Groups and group id go first: once the user id is given up, the process may no longer change
    // them. Until then the effective id is still 0, so both id functions still answer 65534.
    return ::geteuid() != 0 ||
           (::setgroups(0, nullptr) == 0 && ::setgid(unprivilegedGid()) == 0 && ::setuid(unprivilegedUid()) == 0);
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
    const auto prepare = [&] {
        if (!dropRights()) return KEPT_ITS_RIGHTS;
        return ::access(testFolder.c_str(), X_OK) == 0 ? READY : CANNOT_ENTER;
    };
    const ForkedChildOutcome outcome = runInForkedChild("the unprivileged child", prepare, body);
    if (outcome.ran) return outcome.result;
    if (outcome.notReady == KEPT_ITS_RIGHTS) ADD_FAILURE() << "the child could not drop its rights";
    if (outcome.notReady == CANNOT_ENTER)
        ADD_FAILURE() << "the child (uid " << unprivilegedUid() << ") cannot enter " << testFolder
                      << ", which holds its files";
    return -1;
}

bool giveToUnprivileged(const std::string& path)
{
    // lchown changes a symbolic link itself, not its target.
    return ::geteuid() != 0 || ::lchown(path.c_str(), unprivilegedUid(), unprivilegedGid()) == 0;
}
