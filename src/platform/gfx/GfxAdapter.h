#pragma once
// The display adapter the graphics object reports: its display modes, identity and the
// capabilities of each device type. The SDL adapter reads the primary display; tests inject
// their own through GfxObject::setAdapterFactory.
#include <vector>

#include "platform/gfx/GfxTypes.h"

namespace platform {

class GfxAdapter {
public:
    virtual ~GfxAdapter() = default;
    virtual std::vector<DisplayMode> displayModes() const = 0;
    virtual bool currentDisplayMode(DisplayMode& out) const = 0;
    virtual AdapterIdentifier identifier() const = 0;
    // False when the device type is not available.
    virtual bool deviceCaps(DeviceType type, DeviceCaps& out) const = 0;

    // What the OpenGL renderer of this layer can do, with the given device type.
    static DeviceCaps standardCaps(DeviceType type);
};

class SdlAdapter : public GfxAdapter {
public:
    std::vector<DisplayMode> displayModes() const override;
    bool currentDisplayMode(DisplayMode& out) const override;
    AdapterIdentifier identifier() const override;
    bool deviceCaps(DeviceType type, DeviceCaps& out) const override;
};

}  // namespace platform
