#pragma once
// While it lives, a close request (SIGTERM, SIGINT) takes down the message box that SDL shows, as
// OK would. SDL draws the box in a forked child and waits for it, retrying the wait through any
// signal, so the request ends that child; SDL's wait then returns and the caller goes on. The
// request is used up by the box.
#include <csignal>

namespace platform {

class MessageBoxCloser {
public:
    MessageBoxCloser();
    ~MessageBoxCloser();

    MessageBoxCloser(const MessageBoxCloser&) = delete;
    MessageBoxCloser& operator=(const MessageBoxCloser&) = delete;

private:
    struct sigaction previousTerminate {};
    struct sigaction previousInterrupt {};
};

}  // namespace platform
