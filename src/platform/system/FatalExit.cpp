#include "platform/system/FatalExit.h"

#include <unistd.h>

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
    if (hook()) hook()(message);
    ::_exit(255);
}

}  // namespace platform
