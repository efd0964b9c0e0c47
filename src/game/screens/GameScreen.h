#pragma once
// The base of the game's own screens (not the menus): a copy of the screen clock with a test for
// scripted moments, a per-frame operation after the children are drawn, its own game camera kept
// while it is covered, and, when asked for, a fade-in each time it comes to the top.
#include "core/screens/Context.h"
#include "game/screens/DrawRecording.h"

class GameScreen : public Context {
public:
    // The mouse pointer is not drawn over game screens.
    GameScreen();
    ~GameScreen() override = default;

    // Puts its own camera back (and fades in).
    void onEnter(bool bFirstTime) override;
    // Keeps the camera; onPopped when it leaves for good.
    void onExit(bool bFinal) override;
    // The screen's state machine and children, then the clock copy.
    void tickContents(double time, double dt) override;
    // The screen with its pre- and post-objects. The second drawing of a frame for a screenshot's
    // alpha repeats what the first one drew and runs nothing (game objects work as they draw).
    void render() override;
    // The children (a game object's render is its frame), then frame.
    void renderContents() override;

    virtual void frame();
    virtual void restoreCamera();
    virtual void saveCamera();
    virtual void onPopped();

    // True in the one frame whose tick carried the clock up to or past t (never for t = 0).
    bool atTime(double t) const;

    double clock = 0.0;
    u8 bFadeIn = 0;
    double savedCameraX = 0.0;
    double savedCameraY = 0.0;

private:
    DrawRecording drawRecording;
};
