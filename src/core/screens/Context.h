#pragma once
// A screen: an engine object with its own clock, camera and scene, kept on the context manager's
// stack. Each tick adds the engine's frame delta, capped and scaled, to its clock; while it is
// ticked or drawn it is the engine's current context.
#include "core/objects/QelBase.h"
#include "platform/gfx/Vector3.h"

class Camera;

class Context : public QelBase {
public:
    Context();
    ClassInfo* getClassInfo() override;
    // Deletes the camera.
    ~Context() override;
    // The time and delta passed in are not used: a screen runs on its own clock.
    void tick(double time, double dt) override;
    void render() override;

    // What the engine and the context manager call.
    virtual void tickFrame(double time, double dt);
    virtual void renderFrame();
    // Becoming the top of the stack (bFirstTime the first time), and stopping being it (bFinal when
    // popped, false when covered).
    virtual void onEnter(bool bFirstTime);
    virtual void onExit(bool bFinal);
    // What screens override: by default the state machine and the children, and the children.
    virtual void tickContents(double time, double dt);
    virtual void renderContents();

    // The mouse in world coordinates through the camera.
    void updateMouse();

    static void* create();
    static ClassInfo classInfo;

    u8 bFinished = 0;
    u8 bDeleteOnExit = 0;
    u8 bEscapeCloses = 1;
    u8 bAnyKeyCloses = 0;
    u8 bConfirmEscape = 0;
    u8 bShowPointer = 1;
    u8 bHideFps = 0;
    double lifetime = 0.0;  // 0: no limit
    u32 clearColour = 0;    // 0: no clear
    // Not owned: ticked and drawn around the screen, or in place of the standard pointer.
    QelBase* preObject = nullptr;
    QelBase* postObject = nullptr;
    QelBase* pointerObject = nullptr;
    double localTime = 0.0;
    double delta = 0.0;
    double timeScale = 1.0;
    Vector3 mousePosition;
    Vector3 mousePrevious;
    Vector3 mouseMove;
    Camera* pCamera;
    u8 bFirstEnter = 1;
};
