#pragma once
// The bridge from the main window to the engine: frames, activation, left clicks and closing.
#include <functional>

#include "core/Types.h"

namespace WMhooks {

// One frame; on the first call it builds the engine and the root object. False once the game
// asked to quit.
bool doFrame();
void mouseClick(i32 x, i32 y);
void windowFocusLost();
void windowFocusGained();
// Creates the game's root object into `global` and runs its first-frame set-up. Replaceable, so
// that engine tests can run under a root object that loads nothing.
extern std::function<void()> startRootObject;
void startGameRootObject();
// Deletes the root object, then the engine, then opens the exit address the game stored.
void shutdown();
// The display connection is gone: saves what shutdown saves (profiles, settings, configuration)
// without deleting anything, so that neither the window nor the graphics are touched, and says
// whether that worked. While a fatal error is being reported it saves nothing, as that path does.
// Returns the exit status: 1, or the fatal one.
int displayLost();

}  // namespace WMhooks
