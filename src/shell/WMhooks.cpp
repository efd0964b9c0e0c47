#include "shell/WMhooks.h"

#include <cstdio>
#include <new>
#include <system_error>
#include <string>

#include "core/screens/ContextManager.h"
#include "core/engine/ErrorManager.h"
#include "core/engine/Logger.h"
#include "core/engine/Qel.h"
#include "game/GameGlobal.h"
#include "media/input/QelInput.h"
#include "platform/system/FatalExit.h"
#include "platform/system/UrlOpener.h"
#include "shell/CMainFrame.h"

namespace {

// The root object's context manager and its quit flag; before the root object has created the
// manager there is no root and the game does not ask to quit.
Context* rootContext()
{
    return global ? global->pContextManager : nullptr;
}

bool quitRequested()
{
    return global && global->pContextManager && global->pContextManager->bQuit;
}

// Failures of the runtime's own services (memory, files, system calls) end the program here; other
// exceptions are not caught.
[[noreturn]] void reportUnhandled(const std::exception& exception, int line)
{
    char text[1024];
    std::snprintf(text, sizeof text, "%s", exception.what());
    const std::string message = "Unhandled exception: " + std::string(text);
    qelFatal(message.c_str(), nullptr, "WMhooks::doFrame", __FILE__, line);
}

// What shutdown saves, in its order: profiles, then the settings with this run's time, then the
// configuration. True when something was saved and nothing failed; each save is tried.
bool saveAsShutdownWould()
{
    if (!global && !qel) return false;
    bool allSaved = true;
    if (global) {
        allSaved &= global->profileManager.save();
        allSaved &= global->settings.saveWithPlayTime();
    }
    if (qel) allSaved &= qel->saveConfiguration();
    return allSaved;
}

}  // namespace

namespace WMhooks {

void startGameRootObject()
{
    global = new GameGlobal();
    global->initPreLoader();
}

std::function<void()> startRootObject = startGameRootObject;

bool doFrame()
{
    try {
        if (!qel) {
            qel = new Qel(nullptr, CMainFrame::instance() ? &CMainFrame::instance()->window() : nullptr);
            startRootObject();
            QEL_LOG("Entering game loop.");
        }
        qel->frame(rootContext());
        return !quitRequested();
    } catch (const std::bad_alloc& exception) {
        reportUnhandled(exception, __LINE__);
    } catch (const std::system_error& exception) {
        reportUnhandled(exception, __LINE__);
    }
}

void mouseClick(i32 x, i32 y)
{
    // The input part takes the mouse back with its cursor at the click point.
    if (qel && qel->pQelInput) qel->pQelInput->setMouseCaptured(true, float(x), float(y), 0.0f);
}

void windowFocusLost()
{
    if (!qel) return;
    QEL_LOG("Window focus lost.");
    qel->bActive = 0;
}

void windowFocusGained()
{
    if (!qel) return;
    QEL_LOG("Window focus gained.");
    qel->bActive = 1;
}

void shutdown()
{
    if (!global) return;
    const std::string exitAddress = global->exitUrl;
    delete global;
    global = nullptr;
    if (qel) {
        delete qel;
        qel = nullptr;
    }
    if (!exitAddress.empty()) platform::openUrl(exitAddress);
}

int displayLost()
{
    // The fatal path saves nothing from the state that just failed, and neither does a loss during it.
    const bool fatal = ErrorManager::reportingFatalError();
    const char* const message = !fatal && saveAsShutdownWould()
                                    ? "The display connection was lost; the settings were saved and the game ends."
                                    : "The display connection was lost; the settings were not saved and the game ends.";
    QEL_LOG("%s", message);
    std::fprintf(stderr, "%s\n", message);
    return fatal ? platform::FATAL_EXIT_STATUS : 1;
}

}  // namespace WMhooks
