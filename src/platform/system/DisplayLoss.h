#pragma once
// The end of the program when its connection to the X display breaks (the server ended or the
// session logged out). The X library would end the process through exit(), whose handlers then
// tear the window down over the dead connection and wait there for ever.
namespace platform {

class DisplayLoss {
public:
    // Runs once, on the thread that found the loss; it must not touch the window or the graphics.
    using Handler = void (*)();

    // Takes over the X library's handling of a lost connection when the window system uses it:
    // the handler runs, the lock file goes, and the process ends with status 1 without running
    // any exit handler. False when the X library is not loaded.
    static bool install(Handler handler);
};

}  // namespace platform
