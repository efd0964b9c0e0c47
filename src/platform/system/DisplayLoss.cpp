#include "platform/system/DisplayLoss.h"

#include <atomic>

#include <dlfcn.h>
#include <unistd.h>

#include "platform/system/InstanceLock.h"

// The X library's display record; only its address passes through here.
struct _XDisplay;

namespace platform {

namespace {

using IOErrorHandler = int (*)(_XDisplay*);
using SetIOErrorHandler = IOErrorHandler (*)(IOErrorHandler);

DisplayLoss::Handler lossHandler = nullptr;
pid_t installingProcess = 0;
std::atomic_flag lossSeen = ATOMIC_FLAG_INIT;

// Never returns: after it, the X library would call exit().
extern "C" int onConnectionLost(_XDisplay*)
{
    // A forked copy holds the parent's state and lock file, which are not its own to save or remove.
    if (getpid() != installingProcess) _exit(1);
    if (lossSeen.test_and_set()) {
        // Another thread found the loss first and ends the process.
        while (true) pause();
    }
    const int status = lossHandler ? lossHandler() : 1;
    InstanceLock::releaseHeldLock();
    _exit(status);
}

}  // namespace

bool DisplayLoss::install(Handler handler)
{
    // SDL loads the X library itself; it is only looked for, never loaded here.
    void* library = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    if (!library) return false;
    auto setHandler = reinterpret_cast<SetIOErrorHandler>(dlsym(library, "XSetIOErrorHandler"));
    dlclose(library);
    if (!setHandler) return false;
    lossHandler = handler;
    installingProcess = getpid();
    setHandler(onConnectionLost);
    return true;
}

}  // namespace platform
