#pragma once
// The main frame window: hands activation, left clicks and closing to the engine.
#include <memory>

#include "platform/system/Window.h"
#include "platform/system/WindowEvents.h"

class CMainFrame : public platform::WindowEvents {
public:
    CMainFrame();
    ~CMainFrame() override;

    CMainFrame(const CMainFrame&) = delete;
    CMainFrame& operator=(const CMainFrame&) = delete;

    // The application title, which is the window's caption.
    static const char* title();
    // The main window while one exists, else null.
    static CMainFrame* instance();

    // Creates the window (caption, minimise box, fixed size, hidden); false when that fails.
    bool create();
    platform::Window& window() { return *mainWindow; }
    // The window has been closed and destroyed; the message loop ends.
    bool closed() const { return bClosed; }

    void onActivate(bool active) override;
    void onLeftButtonDown(i32 x, i32 y) override;
    void onClose() override;

private:
    std::unique_ptr<platform::Window> mainWindow;
    bool bClosed = false;
};
