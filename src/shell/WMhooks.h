#pragma once
// The bridge from the main window to the engine: frames, activation, left clicks and closing.
#include "core/Types.h"

namespace WMhooks {

// One frame; on the first call it builds the engine and the root object. False once the game
// asked to quit.
bool doFrame();
void mouseClick(i32 x, i32 y);
void windowFocusLost();
void windowFocusGained();
// Deletes the root object, then the engine, then opens the exit address the game stored.
void shutdown();

}  // namespace WMhooks
