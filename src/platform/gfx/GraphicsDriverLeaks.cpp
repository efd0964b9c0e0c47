#include "platform/gfx/GraphicsDriverLeaks.h"

// GCC says it builds with AddressSanitizer by a macro, clang through __has_feature.
#if defined(__SANITIZE_ADDRESS__)
#define QEL_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QEL_ADDRESS_SANITIZER 1
#endif
#endif

#if defined(QEL_ADDRESS_SANITIZER)
#include <dlfcn.h>
#include <link.h>

#include <cstring>

namespace {

// Modules of the driver stack: the gallium driver under a "dri" folder and its helpers; and the
// message bus library that the window system's input support loads, which keeps its connection
// data for the life of the process too.
const char* const DRIVER_MODULES[] = {"/dri/", "libEGL_mesa.so", "libLLVM", "libglapi.so", "libgbm.so", "libdbus"};

bool isDriverModule(const char* path)
{
    for (const char* part : DRIVER_MODULES)
        if (std::strstr(path, part)) return true;
    return false;
}

int pinIfDriver(dl_phdr_info* info, size_t, void*)
{
    // Opening an already loaded module again with RTLD_NODELETE keeps it until the process ends.
    if (info->dlpi_name && isDriverModule(info->dlpi_name)) dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    return 0;
}

}  // namespace

extern "C" const char* __lsan_default_suppressions()
{
    return "leak:/dri/\n"
           "leak:libEGL_mesa.so\n"
           "leak:libLLVM\n"
           "leak:libglapi.so\n"
           "leak:libgbm.so\n"
           "leak:libdbus\n";
}

namespace platform {

void keepGraphicsDriverLoaded()
{
    dl_iterate_phdr(pinIfDriver, nullptr);
}

}  // namespace platform

#else

namespace platform {

void keepGraphicsDriverLoaded() {}

}  // namespace platform

#endif
