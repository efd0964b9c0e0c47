/*
 * Answers what display modes, identity and capabilities are on offer, reading the modes from SDL's
 * display 0 and the capabilities from a fixed table. The three queries that need SDL's video go
 * through videoReady() first, and report no modes, false or "none" when it fails. SDL's pixel
 * formats pass through formatFromSdl(), whose Unknown result drops a listed mode but is replaced
 * for the desktop mode. standardCaps() touches no SDL state, so it works without video.
 */
#include "platform/gfx/GfxAdapter.h"

#include <SDL.h>

#include "platform/system/VideoStart.h"

namespace platform {

namespace {

// Formats without an entry become Unknown, and the callers decide what that means.
Format formatFromSdl(Uint32 sdlFormat)
{
    switch (sdlFormat) {
    case SDL_PIXELFORMAT_RGB888: return Format::X8R8G8B8;
    case SDL_PIXELFORMAT_ARGB8888: return Format::A8R8G8B8;
    case SDL_PIXELFORMAT_RGB565: return Format::R5G6B5;
    case SDL_PIXELFORMAT_RGB555: return Format::X1R5G5B5;
    case SDL_PIXELFORMAT_ARGB1555: return Format::A1R5G5B5;
    case SDL_PIXELFORMAT_RGB24: return Format::R8G8B8;
    default: return Format::Unknown;
    }
}

DisplayMode modeFromSdl(const SDL_DisplayMode& m)
{
    return {static_cast<u32>(m.w), static_cast<u32>(m.h), static_cast<u32>(m.refresh_rate), formatFromSdl(m.format)};
}

bool videoReady()
{
    return VideoStart::start().empty();
}

}  // namespace

// The fixed feature set of the OpenGL renderer; every flag field sets the bits of the
// names the layer honours (bit order = the capability log's order of names).
DeviceCaps GfxAdapter::standardCaps(DeviceType type)
{
    DeviceCaps c;
    c.deviceType = type;
    c.caps2 = 1u << 1;                               // renders windowed
    c.presentationIntervals = (1u << 0) | (1u << 1);  // immediate, one
    c.devCaps = (1u << 4) | (1u << 5) | DEVCAPS_HWTRANSFORMANDLIGHT | (1u << 15) | (1u << 16) | (1u << 17);
    c.primitiveMiscCaps = (1u << 6);                  // no culling
    c.rasterCaps = (1u << 3) | (1u << 15);            // dither, z test
    c.zCmpCaps = c.alphaCmpCaps = 0xFF;
    c.srcBlendCaps = c.destBlendCaps = (1u << 6) | (1u << 8) | (1u << 9) | (1u << 12);
    c.shadeCaps = (1u << 0) | (1u << 1);
    c.textureCaps = (1u << 0) | (1u << 8) | (1u << 9);  // alpha, perspective, power of 2
    c.textureFilterCaps = (1u << 3) | (1u << 4) | (1u << 6) | (1u << 7);
    c.textureAddressCaps = (1u << 1) | (1u << 2) | (1u << 5);
    c.lineCaps = (1u << 0) | (1u << 1) | (1u << 3);
    c.maxTextureWidth = c.maxTextureHeight = 2048;
    c.maxTextureRepeat = 8192;
    c.maxTextureAspectRatio = 2048;
    c.maxAnisotropy = 1;
    c.maxVertexW = 1e10f;
    // The guard band is symmetric about the origin, hence negative on the left and top.
    c.guardBandLeft = c.guardBandTop = -8192;
    c.guardBandRight = c.guardBandBottom = 8192;
    c.stencilCaps = 0;
    c.fvfCaps = 1;
    c.textureOpCaps = (1u << 11) | (1u << 14) | (1u << 23) | (1u << 24);  // disable, modulate, select 1/2
    c.maxTextureBlendStages = 1;
    c.maxSimultaneousTextures = 1;
    c.maxPointSize = 1;
    c.maxPrimitiveCount = 0xFFFFF;
    c.maxVertexIndex = 0xFFFFF;
    c.maxStreams = 1;
    c.maxStreamStride = 256;
    return c;
}

std::vector<DisplayMode> SdlAdapter::displayModes() const
{
    std::vector<DisplayMode> modes;
    if (!videoReady()) return modes;
    int n = SDL_GetNumDisplayModes(0);
    for (int i = 0; i < n; ++i) {
        SDL_DisplayMode m;
        // The size test comes before the casts to u32 in modeFromSdl(), where a negative width
        // would turn into a huge one.
        if (SDL_GetDisplayMode(0, i, &m) == 0 && m.w > 0 && m.h > 0 && formatFromSdl(m.format) != Format::Unknown)
            modes.push_back(modeFromSdl(m));
    }
    // Drivers without a mode list (the offscreen one) still offer the desktop mode.
    DisplayMode desktop;
    if (modes.empty() && currentDisplayMode(desktop)) modes.push_back(desktop);
    return modes;
}

bool SdlAdapter::currentDisplayMode(DisplayMode& out) const
{
    SDL_DisplayMode m;
    if (!videoReady() || SDL_GetDesktopDisplayMode(0, &m) != 0) return false;
    out = modeFromSdl(m);
    // A desktop format the table lacks still has to give a usable mode, so only the format is
    // replaced; size and refresh rate stay as SDL reports them.
    if (out.format == Format::Unknown) out.format = Format::X8R8G8B8;
    return true;
}

AdapterIdentifier SdlAdapter::identifier() const
{
    AdapterIdentifier id;
    // SDL returns null while no driver is running, and a string cannot be built from null, hence
    // the test before the use.
    id.driver = videoReady() && SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "none";
    id.description = "OpenGL renderer";
    return id;
}

bool SdlAdapter::deviceCaps(DeviceType type, DeviceCaps& out) const
{
    // Only the Sw type is refused, and out is then left untouched.
    if (type == DeviceType::Sw) return false;
    out = standardCaps(type);
    return true;
}

}  // namespace platform
