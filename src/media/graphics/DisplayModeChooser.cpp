/*
 * Turns a requested format, mode and size into ones the adapter or desktop can supply, working
 * from the enumerated modes and a stored desktop mode. choose settles the format first, since the
 * full-screen size search looks solely at modes of that format; if no format is found it drops to
 * windowed, where the desktop's format is used instead. The arguments are rewritten in place, and
 * nothing on the device or desktop changes.
 */
#include "media/graphics/DisplayModeChooser.h"

#include <algorithm>

#include "core/engine/Logger.h"
#include "media/graphics/QelGraphics.h"

using platform::DisplayMode;
using platform::Format;

namespace {

// The choice reports under the graphics operation that runs it.
constexpr const char* LOG_NAME = "QelGraphics::calcClosestMatchParameters";

const char* modeName(bool bFullScreen)
{
    return bFullScreen ? "fullscreen" : "windowed";
}

}  // namespace

bool DisplayModeChooser::adapterHasFormat(Format format) const
{
    DisplayMode mode;
    for (u32 i = 0, n = object.getAdapterModeCount(); i < n; ++i)
        if (platform::succeeded(object.enumAdapterModes(i, mode)) && mode.format == format) return true;
    return false;
}

void DisplayModeChooser::chooseFullScreenSize(Format format, i32& width, i32& height) const
{
    // Only modes of the chosen format count: a size of another format may not exist in this one.
    bool found = false, haveSmallest = false;
    DisplayMode best, smallest, mode;
    for (u32 i = 0, n = object.getAdapterModeCount(); i < n; ++i) {
        if (!platform::succeeded(object.enumAdapterModes(i, mode)) || mode.format != format) continue;
        // A mode replaces the best one only if neither side shrinks. For a request of 1024x768, a
        // list of 800x600 and then 1024x480 keeps 800x600. The i64 casts keep the comparison
        // signed.
        if (i64(mode.width) <= width && i64(mode.height) <= height &&
            (!found || (mode.width >= best.width && mode.height >= best.height))) {
            best = mode;
            found = true;
        }
        if (!haveSmallest || mode.width < smallest.width) {
            smallest = mode;
            haveSmallest = true;
        }
    }
    // Nothing fits inside the request, so the narrowest mode stands in. choose comes here only
    // after adapterHasFormat has found a mode of this format.
    if (!found) best = smallest;
    width = i32(best.width);
    height = i32(best.height);
    fitToPicture(width, height);
}

void DisplayModeChooser::fitToPicture(i32& width, i32& height) const
{
    // The display mode is never changed: a full-screen back buffer is scaled into the desktop with
    // bars where their shapes differ, so a back buffer of another shape than the picture (a mode
    // list that holds only a 5:4 or 16:9 desktop) would stretch it.
    if (pictureWidth <= 0 || pictureHeight <= 0) return;
    const i64 w = width, h = height;
    // The side that is too long for the picture is cut, judged by 64-bit cross products instead of
    // fractions. For a 640x480 picture, 1920x1080 compares 921600 with 691200 and becomes
    // 1440x1080, while 1280x1024 becomes 1280x960.
    if (w * pictureHeight > h * pictureWidth)
        width = i32(std::max<i64>(1, h * pictureWidth / pictureHeight));
    else
        height = i32(std::max<i64>(1, w * pictureHeight / pictureWidth));
}

void DisplayModeChooser::chooseWindowSize(i32& width, i32& height) const
{
    static const i32 widths[] = {320, 512, 640, 800, 1024};
    static const i32 heights[] = {240, 384, 480, 600, 768};
    // The requested width alone picks the entry and the table supplies the height. A width of 1280
    // on a 1024x768 desktop starts at 1024 and steps down to 800x600. Entry 0 is the floor, even
    // for a smaller request.
    int entry = 0;
    for (int i = 0; i < 5; ++i)
        if (widths[i] <= width) entry = i;
    while (entry > 0 && (widths[entry] >= i32(desktop.width) || heights[entry] >= i32(desktop.height))) --entry;
    width = widths[entry];
    height = heights[entry];
}

void DisplayModeChooser::choose(Format& format, bool& bFullScreen, i32& width, i32& height) const
{
    qelLogMethod(LOG_NAME, "Requested mode %dx%d, %s %s (%dbpp).", width, height, modeName(bFullScreen),
                 QelGraphics::D3DFORMAT2string(format).c_str(), QelGraphics::D3DFORMAT2bits(format));
    const Format candidates[] = {format, Format::X8R8G8B8, Format::A8R8G8B8, Format::R5G6B5, Format::X1R5G5B5};
    bool formatFound = false;
    for (Format candidate : candidates) {
        qelLogMethod(LOG_NAME, "Checking for video mode %s.", QelGraphics::D3DFORMAT2string(candidate).c_str());
        if (adapterHasFormat(candidate)) {
            qelLogMethod(LOG_NAME, "Found.");
            format = candidate;
            formatFound = true;
            break;
        }
    }
    if (!formatFound) {
        qelLogMethod(LOG_NAME, "No suitable format found, trying windowed.");
        bFullScreen = false;
    }
    if (bFullScreen) {
        chooseFullScreenSize(format, width, height);
    } else {
        // A window shares the desktop's pixel format, so whatever the search above found is
        // overwritten.
        format = desktop.format;
        qelLogMethod(LOG_NAME, "Running windowed, forcing desktop video mode %s.",
                     QelGraphics::D3DFORMAT2string(format).c_str());
        chooseWindowSize(width, height);
    }
    qelLogMethod(LOG_NAME, "Best mode found %dx%d, %s %s (%dbpp).", width, height, modeName(bFullScreen),
                 QelGraphics::D3DFORMAT2string(format).c_str(), QelGraphics::D3DFORMAT2bits(format));
}
