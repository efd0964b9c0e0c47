#pragma once
// The application: starts the program, runs one frame per idle turn of its message loop and ends
// when the main window has closed.
#include <memory>
#include <string>

#include "platform/system/EventPump.h"
#include "platform/system/FileLock.h"
#include "platform/system/InstanceLock.h"
#include "shell/CMainFrame.h"

class CGameApp {
public:
    // The whole run; returns the process exit status.
    int run(int argc, char** argv);

    // False ends the program at once (the stop option, another copy running, or no window).
    bool InitInstance(const std::string& commandLine);
    // One frame; asks the main window to close once the game has quit. Always true.
    bool OnIdle(long idleCount);

    // The lock file through which a stop request finds the running instance.
    static std::string instanceLockPath();
    // Asks a running instance to close, then waits 2 s; either way the program then ends.
    static void stopRunningInstance();

private:
    std::unique_ptr<CMainFrame> mainFrame;
    platform::EventPump eventPump;
    platform::InstanceLock instanceLock;
    platform::FileLock logLock;
    int exitStatus = 0;
};

extern CGameApp theApp;
