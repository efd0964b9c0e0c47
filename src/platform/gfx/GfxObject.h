#pragma once
// The graphics object that comes before any device: it reports the adapter's display modes,
// identity and capabilities and creates the device.
#include <functional>
#include <memory>

#include "platform/gfx/GfxAdapter.h"
#include "platform/gfx/GfxDevice.h"

namespace platform {

class GfxObject {
public:
    // The SDL adapter, or the one the installed factory makes.
    static std::unique_ptr<GfxObject> create();
    // Tests install a fake adapter here; an empty function restores the SDL adapter.
    static void setAdapterFactory(std::function<std::unique_ptr<GfxAdapter>()> factory);

    explicit GfxObject(std::unique_ptr<GfxAdapter> adapter) : adapter(std::move(adapter)) {}

    GfxResult getAdapterDisplayMode(DisplayMode& out) const;
    u32 getAdapterModeCount() const;
    GfxResult enumAdapterModes(u32 index, DisplayMode& out) const;
    GfxResult getAdapterIdentifier(AdapterIdentifier& out) const;
    GfxResult getDeviceCaps(DeviceType type, DeviceCaps& out) const;
    GfxResult createDevice(DeviceType type, SDL_Window* focusWindow, bool hardwareVertexProcessing,
                           const PresentParameters& params, std::unique_ptr<GfxDevice>& out) const;

private:
    const std::vector<DisplayMode>& adapterModes() const;

    std::unique_ptr<GfxAdapter> adapter;
    mutable bool modesRead = false;
    mutable std::vector<DisplayMode> modeCache;
};

}  // namespace platform
