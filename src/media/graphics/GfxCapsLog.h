#pragma once
// The adapter and capability logs of the graphics device, one line per fact.
#include "platform/gfx/GfxObject.h"

class GfxCapsLog {
public:
    static void logAdapter(const platform::AdapterIdentifier& id);
    // The adapter's display modes, then every capability field.
    static void logModesAndCaps(const platform::GfxObject& object, const platform::DeviceCaps& caps);
};
