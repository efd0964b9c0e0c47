#include "support/UnprivilegedChild.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
constexpr uid_t NOBODY = 65534;
}  // namespace

uid_t unprivilegedUid()
{
    return ::geteuid() == 0 ? NOBODY : ::geteuid();
}

gid_t unprivilegedGid()
{
    return ::geteuid() == 0 ? NOBODY : ::getegid();
}

int runUnprivileged(const std::function<int()>& body)
{
    const pid_t child = ::fork();
    if (child < 0) return -1;
    if (child == 0) {
        if (::geteuid() == 0 &&
            (::setgroups(0, nullptr) != 0 || ::setgid(unprivilegedGid()) != 0 || ::setuid(unprivilegedUid()) != 0))
            ::_exit(255);
        ::_exit(body() & 0xFF);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) == 255) return -1;
    return WEXITSTATUS(status);
}

bool giveToUnprivileged(const std::string& path)
{
    return ::geteuid() != 0 || ::lchown(path.c_str(), unprivilegedUid(), unprivilegedGid()) == 0;
}
