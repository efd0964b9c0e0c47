/*
 * Answers queries about the display adapter and opens the device, through the one adapter the
 * object owns. An adapter call that returns false becomes NotAvailable. The mode list is read once
 * per object, so counts and indexed lookups agree.
 */
#include "platform/gfx/GfxObject.h"

namespace platform {

namespace {
std::function<std::unique_ptr<GfxAdapter>()>& adapterFactory()
{
    // Built on first use, so a factory can be installed even during static initialisation.
    static std::function<std::unique_ptr<GfxAdapter>()> factory;
    return factory;
}
}  // namespace

std::unique_ptr<GfxObject> GfxObject::create()
{
    auto& factory = adapterFactory();
    return std::make_unique<GfxObject>(factory ? factory() : std::make_unique<SdlAdapter>());
}

void GfxObject::setAdapterFactory(std::function<std::unique_ptr<GfxAdapter>()> factory)
{
    adapterFactory() = std::move(factory);
}

const std::vector<DisplayMode>& GfxObject::adapterModes() const
{
    // A flag, not an empty list, marks the read: an adapter without modes is not asked again.
    if (!modesRead) {
        modeCache = adapter->displayModes();
        modesRead = true;
    }
    return modeCache;
}

GfxResult GfxObject::getAdapterDisplayMode(DisplayMode& out) const
{
    return adapter->currentDisplayMode(out) ? GfxResult::Ok : GfxResult::NotAvailable;
}

u32 GfxObject::getAdapterModeCount() const
{
    return u32(adapterModes().size());
}

GfxResult GfxObject::enumAdapterModes(u32 index, DisplayMode& out) const
{
    const auto& modes = adapterModes();
    // With 3 modes, index 3 fails and out stays untouched.
    if (index >= modes.size()) return GfxResult::InvalidCall;
    out = modes[index];
    return GfxResult::Ok;
}

GfxResult GfxObject::getAdapterIdentifier(AdapterIdentifier& out) const
{
    out = adapter->identifier();
    return GfxResult::Ok;
}

GfxResult GfxObject::getDeviceCaps(DeviceType type, DeviceCaps& out) const
{
    return adapter->deviceCaps(type, out) ? GfxResult::Ok : GfxResult::NotAvailable;
}

GfxResult GfxObject::createDevice(DeviceType type, SDL_Window* focusWindow, bool, const PresentParameters& params,
                                  std::unique_ptr<GfxDevice>& out) const
{
    DeviceCaps caps;
    DisplayMode desktop;
    // The caps are read only to learn whether the type is supported; on failure out keeps its
    // device.
    if (!adapter->deviceCaps(type, caps) || !adapter->currentDisplayMode(desktop)) return GfxResult::NotAvailable;
    GfxResult result;
    out = GfxDevice::create(focusWindow, params, desktop, result);
    return result;
}

}  // namespace platform
