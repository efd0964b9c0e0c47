#pragma once
// Turns the waiting window events, close requests and termination signals into calls on a
// WindowEvents receiver. The program calls it between frames, so a handler never overlaps a frame.
#include "platform/system/WindowEvents.h"

namespace platform {

class EventPump {
public:
    // Makes the first SIGINT or SIGTERM a close request; a second one ends the process as the
    // signal does by default, whatever the program is doing.
    static void installCloseSignals();
    // A close request handled by the next dispatch, as if the window's close button was pressed.
    static void postCloseRequest();

    // Handles every waiting event; at most one close is delivered per call.
    void dispatchPending(WindowEvents& receiver);
};

}  // namespace platform
