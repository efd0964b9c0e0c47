#include "shell/CGameApp.h"

#include <SDL.h>

#include "core/files/DataFolders.h"
#include "core/app/Global.h"
#include "platform/system/DisplayLoss.h"
#include "platform/system/Sleep.h"
#include "shell/WMhooks.h"

CGameApp theApp;

namespace {
constexpr u32 STOP_WAIT_MS = 2000;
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
    platform::EventPump::installCloseSignals();
    mainFrame = std::make_unique<CMainFrame>();
    if (!mainFrame->create()) return false;
    // Another instance may hold the lock; this one then runs without being findable.
    instanceLock.acquire(instanceLockPath());
    platform::DisplayLoss::install(WMhooks::displayLost);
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
        SDL_Quit();
        return 0;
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
    SDL_Quit();
    return 0;
}
