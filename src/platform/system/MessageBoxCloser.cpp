#include "platform/system/MessageBoxCloser.h"

#include <atomic>
#include <ctime>
#include <new>

#include <pthread.h>
#include <sys/mman.h>
#include <unistd.h>

namespace platform {

namespace {

// The box child writes its own process id here, in a page shared across the fork, as the parent
// cannot learn it from SDL.
std::atomic<pid_t>* boxChild = nullptr;
volatile std::sig_atomic_t armed = 0;
volatile std::sig_atomic_t closeRequested = 0;

void endBoxChild()
{
    const pid_t child = boxChild->load();
    if (child > 0) kill(child, SIGKILL);
}

extern "C" void onCloseRequest(int)
{
    closeRequested = 1;
    endBoxChild();
}

extern "C" void inChildAfterFork()
{
    if (!armed) return;
    armed = 0;
    boxChild->store(getpid());
    // The box itself leaves close requests to the game.
    struct sigaction byDefault {};
    byDefault.sa_handler = SIG_DFL;
    sigaction(SIGTERM, &byDefault, nullptr);
    sigaction(SIGINT, &byDefault, nullptr);
}

// Waits until the child has said who it is, so that a request that came before cannot miss it.
extern "C" void inParentAfterFork()
{
    if (!armed) return;
    const timespec millisecond{0, 1000000};
    for (int tries = 0; tries < 1000 && boxChild->load() == 0; ++tries) nanosleep(&millisecond, nullptr);
    if (closeRequested) endBoxChild();
}

bool prepare()
{
    static const bool ready = [] {
        void* page = mmap(nullptr, sizeof(std::atomic<pid_t>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS,
                          -1, 0);
        if (page == MAP_FAILED) return false;
        boxChild = new (page) std::atomic<pid_t>(0);
        return pthread_atfork(nullptr, inParentAfterFork, inChildAfterFork) == 0;
    }();
    return ready;
}

}  // namespace

MessageBoxCloser::MessageBoxCloser()
{
    if (!prepare()) return;
    boxChild->store(0);
    closeRequested = 0;
    struct sigaction action {};
    action.sa_handler = onCloseRequest;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, &previousTerminate);
    sigaction(SIGINT, &action, &previousInterrupt);
    armed = 1;
}

MessageBoxCloser::~MessageBoxCloser()
{
    if (!boxChild) return;
    armed = 0;
    sigaction(SIGTERM, &previousTerminate, nullptr);
    sigaction(SIGINT, &previousInterrupt, nullptr);
    boxChild->store(0);
}

}  // namespace platform
