#include "shell/CGameApp.h"

#include <SDL.h>

#include <cstdio>

#include "core/files/DataFolders.h"
#include "core/app/Global.h"
#include "core/engine/Logger.h"
#include "platform/system/DisplayLoss.h"
#include "platform/system/MessageBox.h"
#include "platform/system/Sleep.h"
#include "platform/system/VideoStart.h"
#include "shell/WMhooks.h"

CGameApp theApp;

namespace {
constexpr u32 STOP_WAIT_MS = 2000;
const char* const ALREADY_RUNNING = "Another copy of the game is already running; this one ends.";

// On the error stream and in a log of its own, as the engine that would keep the log never starts.
void sayWithoutEngine(const std::string& text)
{
    std::fprintf(stderr, "%s\n", text.c_str());
    Logger log;
    log.log("%s(): %s", "CGameApp::InitInstance", text.c_str());
}
}  // namespace

std::string CGameApp::instanceLockPath()
{
    return userDataFolder() + appCode() + ".lock";
}

void CGameApp::stopRunningInstance()
{
    if (platform::InstanceLock::requestStop(instanceLockPath())) platform::sleepMilliseconds(STOP_WAIT_MS);
}

bool CGameApp::InitInstance(const std::string& commandLine)
{
    if (commandLine.find("-U3stop") != std::string::npos) {
        stopRunningInstance();
        return false;
    }
    // Each copy saves its whole files at its end, over what another saved, and the log is opened
    // anew: a second copy for the same data folder or the same log ends before either is touched.
    // A lock file that cannot be used leaves this copy running without being findable.
    if ((!instanceLock.acquire(instanceLockPath()) && instanceLock.heldElsewhere()) ||
        !logLock.acquire(Logger::getLogPath())) {
        platform::showMessageBox(CMainFrame::title(), ALREADY_RUNNING);
        exitStatus = 1;
        return false;
    }
    platform::EventPump::installCloseSignals();
    const std::string noDisplay = platform::VideoStart::start();
    if (!noDisplay.empty()) {
        sayWithoutEngine(noDisplay);
        exitStatus = 1;
        return false;
    }
    // Before the window: a display lost while the window is made must end the run the same way.
    platform::DisplayLoss::install(WMhooks::displayLost);
    mainFrame = std::make_unique<CMainFrame>();
    if (!mainFrame->create()) {
        exitStatus = 1;  // said by the frame
        return false;
    }
    return true;
}

bool CGameApp::OnIdle(long /*idleCount*/)
{
    if (!WMhooks::doFrame()) platform::EventPump::postCloseRequest();
    return true;
}

int CGameApp::run(int argc, char** argv)
{
    std::string commandLine;
    for (int i = 0; i < argc; ++i) {
        if (i > 0) commandLine += ' ';
        commandLine += argv[i];
    }
    if (!InitInstance(commandLine)) {
        instanceLock.release();
        logLock.release();
        SDL_Quit();
        return exitStatus;
    }
    // Messages are handled between two frames; frames run back to back while none is waiting.
    long idleCount = 0;
    while (true) {
        eventPump.dispatchPending(*mainFrame);
        if (mainFrame->closed()) break;
        OnIdle(idleCount++);
    }
    instanceLock.release();
    mainFrame.reset();
    logLock.release();
    SDL_Quit();
    return exitStatus;
}
