#pragma once
// The end of the program when its connection to the X display breaks (the server ended or the
// session logged out). The X library would end the process through exit(), whose handlers then
// tear the window down over the dead connection and wait there for ever.
namespace platform {

class DisplayLoss {
public:
    // Runs once, on the thread that found the loss; it must not touch the window or the graphics.
    // Returns the exit status.
    using Handler = int (*)();

    // Takes over the X library's handling of a lost connection when the window system uses it:
    // the handler runs, the lock file goes, and the process ends with the handler's status without
    // running any exit handler. A process forked from this one (the message box's) that finds the
    // loss just ends. False when the X library is not loaded.
    static bool install(Handler handler);
};

}  // namespace platform
