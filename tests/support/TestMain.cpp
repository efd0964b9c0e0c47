#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>

namespace {

// The GL driver libraries are unloaded when the last GL context goes, taking the names of their
// long-lived allocations with them, so the leak checker would report those from an unknown module.
// Kept resident, they can be named in the suppression list (lsan-suppressions.txt).
void keepGraphicsDriversResident()
{
    for (const char* library : {"libGL.so.1", "libEGL_mesa.so.0", "libglapi.so.0", "libgallium_dri.so",
                                "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
        dlopen(library, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
}

}  // namespace

int main(int argc, char** argv)
{
    // Headless: no display and no sound card are needed by any test. A caller's own choice wins.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("ZK4_DATA_DIR", ZK4_TEST_DATA_DIR, 0);
    keepGraphicsDriversResident();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
