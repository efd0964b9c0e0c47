/*
 * Forwards window events to WMhooks and keeps a pointer to the newest frame, through which the
 * first engine frame finds the window.
 */
#include "shell/CMainFrame.h"

#include "shell/WMhooks.h"

namespace {
CMainFrame* mainFrame = nullptr;
const char* const APPLICATION_TITLE = "Vorrick Vantrels Osk";
}  // namespace

CMainFrame::CMainFrame()
{
    mainFrame = this;
}

CMainFrame::~CMainFrame()
{
    // A newer frame may have taken the pointer over; it must stay then.
    if (mainFrame == this) mainFrame = nullptr;
}

const char* CMainFrame::title()
{
    return APPLICATION_TITLE;
}

CMainFrame* CMainFrame::instance()
{
    return mainFrame;
}

bool CMainFrame::create()
{
    mainWindow = std::make_unique<platform::Window>(APPLICATION_TITLE);
    return mainWindow->opened();
}

void CMainFrame::onActivate(bool active)
{
    if (active) WMhooks::windowFocusGained();
    else WMhooks::windowFocusLost();
}

void CMainFrame::onLeftButtonDown(i32 x, i32 y)
{
    WMhooks::mouseClick(x, y);
}

void CMainFrame::onClose()
{
    if (bClosed) return;
    // Comes before the window goes, as the engine holds a pointer to it.
    WMhooks::shutdown();
    mainWindow.reset();
    bClosed = true;
}
