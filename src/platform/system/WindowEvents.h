#pragma once
// What the event pump hands to the window's owner.
#include "platform/BaseTypes.h"

namespace platform {

class WindowEvents {
public:
    virtual ~WindowEvents() = default;
    virtual void onActivate(bool active) = 0;
    // Client coordinates in window pixels.
    virtual void onLeftButtonDown(i32 x, i32 y) = 0;
    // The close button, a posted close request, SIGINT or SIGTERM.
    virtual void onClose() = 0;
};

}  // namespace platform
