#pragma once
// The root screen: keeps the stack of screens as its child list (last child on top), ticks and
// draws only the top one between the mouse pointer and fade layers, tells screens when they become
// or stop being the top, closes them on Escape (optionally after asking) or a close key, and
// raises the quit flag when the stack is empty.
#include <string>

#include "core/screens/Context.h"
#include "core/objects/ObjectPointer.h"

class MousePointer;
class ScreenFader;

class ContextManager : public Context {
public:
    // The "mousePointer" texture must be registered.
    ContextManager();
    ClassInfo* getClassInfo() override;
    // Deletes the layers; screens still on the stack are detached, not deleted.
    ~ContextManager() override;
    QelBase* pick(i32* n) override;
    void tickContents(double time, double dt) override;
    void renderContents() override;

    // Clears the screen's finished flag and makes it the new top; it is entered in the next tick.
    void push(Context* screen);
    // The last screen on the stack, or null.
    Context* top() const;
    // Whether the input slot went down in this frame (down now, up in the previous frame).
    bool isKeyPressed(i32 slot) const;

    static ClassInfo classInfo;

    u8 bQuit = 0;
    Context* pPointerLayer;
    MousePointer* pMousePointer;
    Context* pFadeLayer;
    ScreenFader* pFader;
    // Object pointers, so that a screen deleted while on top leaves no dangling reference.
    ObjectPointer pPreviousTop{this};  // the top as last entered
    ObjectPointer pTop{this};          // the top of the current frame
    float fpsShown = 0.0f;
    double fpsRefreshTime = 0.0;
    i32 dialogResult = -1;  // -1 none, 0 yes, 1 no

private:
    Context* currentTop() const;
    void popFinishedScreens();
    void enterNewTop(Context* screen);
    void handleCloseKeys(Context* screen);
    void openConfirmation();
    void drawFrameRateText(Context* screen);
    void drawFrameRateGraph();
};

// The fps graph's ring index of vertex k, kept inside the ring from the first frame on.
i32 fpsHistoryIndex(i32 frameCount, i32 k);
