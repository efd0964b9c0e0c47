#pragma once
// The GL driver (Mesa's EGL and its gallium driver) keeps allocations for the life of the process.
// Under the leak checker they would read as our leaks, and once the driver is unloaded at exit they
// could not even be attributed to it. So in sanitizer builds the driver's modules stay loaded and
// the leak checker's built-in suppressions name them; in other builds this does nothing.

namespace platform {

// Keeps the graphics driver modules loaded so far loaded until the process ends. Called after each
// step that may load more of them (window creation, GL context creation).
void keepGraphicsDriverLoaded();

}  // namespace platform
