/*
 * Answers the adapter queries from the modes and desktop given to it, so that a mode choice does
 * not depend on the machine's real display.
 */
#pragma once
// An adapter with a given mode list and desktop, for the mode choice.
#include "platform/gfx/GfxAdapter.h"

class FakeAdapter : public platform::GfxAdapter {
public:
    FakeAdapter(std::vector<platform::DisplayMode> modes, platform::DisplayMode desktop)
        : modes(std::move(modes)), desktop(desktop)
    {
    }
    std::vector<platform::DisplayMode> displayModes() const override { return modes; }
    bool currentDisplayMode(platform::DisplayMode& out) const override
    {
        out = desktop;
        return true;
    }
    platform::AdapterIdentifier identifier() const override { return {}; }
    // Succeeds for whatever type is asked, with the capabilities that standardCaps() gives for it.
    bool deviceCaps(platform::DeviceType type, platform::DeviceCaps& out) const override
    {
        out = standardCaps(type);
        return true;
    }

    std::vector<platform::DisplayMode> modes;
    platform::DisplayMode desktop;
};
