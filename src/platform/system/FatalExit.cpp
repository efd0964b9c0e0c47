#include "platform/system/FatalExit.h"

#include <unistd.h>

#include "platform/system/InstanceLock.h"

namespace platform {

namespace {
FatalExitHook& hook()
{
    static FatalExitHook installed;
    return installed;
}
}  // namespace

void setFatalExitHook(FatalExitHook replacement)
{
    hook() = std::move(replacement);
}

void fatalExit(const std::string& message)
{
    // No destructor runs from here: the lock file would stay behind.
    InstanceLock::releaseHeldLock();
    if (hook()) hook()(message);
    ::_exit(FATAL_EXIT_STATUS);
}

}  // namespace platform
