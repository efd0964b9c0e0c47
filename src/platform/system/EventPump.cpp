#include "platform/system/EventPump.h"

#include <SDL.h>

#include <csignal>

namespace platform {

namespace {

volatile std::sig_atomic_t closeSignalled = 0;
volatile std::sig_atomic_t closeSignals = 0;  // since installation, never reset by a dispatch
bool closePosted = false;

extern "C" void onCloseSignal(int signalNumber)
{
    // A second one ends the process at once: the first was not acted on, or the close hangs.
    if (closeSignals != 0) {
        std::signal(signalNumber, SIG_DFL);
        std::raise(signalNumber);
        return;
    }
    closeSignals = 1;
    closeSignalled = 1;
}

}  // namespace

void EventPump::installCloseSignals()
{
    // The engine's own handlers decide; SDL's would turn the signals into quit events of its own.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    closeSignals = 0;
    struct sigaction action {};
    action.sa_handler = onCloseSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

void EventPump::postCloseRequest()
{
    closePosted = true;
}

void EventPump::dispatchPending(WindowEvents& receiver)
{
    bool close = false;
    if (SDL_WasInit(SDL_INIT_EVENTS)) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            switch (event.type) {
            case SDL_QUIT:
                close = true;
                break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) receiver.onActivate(true);
                else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) receiver.onActivate(false);
                else if (event.window.event == SDL_WINDOWEVENT_CLOSE) close = true;
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (event.button.button == SDL_BUTTON_LEFT) receiver.onLeftButtonDown(event.button.x, event.button.y);
                break;
            default:
                break;
            }
        }
    }
    if (closeSignalled) {
        closeSignalled = 0;
        close = true;
    }
    if (closePosted) {
        closePosted = false;
        close = true;
    }
    if (close) receiver.onClose();
}

}  // namespace platform
