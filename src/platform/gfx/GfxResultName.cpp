/*
 * Turns a result code into its symbolic text; the strings are literals, so callers never free
 * them.
 */
#include "platform/gfx/GfxTypes.h"

namespace platform {

const char* gfxResultName(GfxResult r)
{
    switch (r) {
    case GfxResult::Ok: return "D3D_OK";
    case GfxResult::DeviceLost: return "D3DERR_DEVICELOST";
    case GfxResult::DeviceNotReset: return "D3DERR_DEVICENOTRESET";
    case GfxResult::NotAvailable: return "D3DERR_NOTAVAILABLE";
    case GfxResult::InvalidCall: return "D3DERR_INVALIDCALL";
    case GfxResult::OutOfVideoMemory: return "D3DERR_OUTOFVIDEOMEMORY";
    case GfxResult::DriverInternalError: return "D3DERR_DRIVERINTERNALERROR";
    case GfxResult::OutOfMemory: return "E_OUTOFMEMORY";
    case GfxResult::Fail: return "E_FAIL";
    }
    // Reached only by values outside the enumerators; without a default case, compilers can warn
    // of a missing one.
    return "Unknown";
}

}  // namespace platform
