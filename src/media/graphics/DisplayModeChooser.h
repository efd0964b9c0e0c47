#pragma once
// The choice of display mode and back-buffer format for a request, over the adapter's modes:
// the first available format of a fixed list; in full screen the largest mode of that format
// within the request (else the smallest), cut to the picture's shape; windowed, the desktop
// format and one of five sizes below the desktop.
#include "platform/gfx/GfxObject.h"

class DisplayModeChooser {
public:
    // The picture's shape is that of the virtual screen (width by height in any units).
    DisplayModeChooser(const platform::GfxObject& object, const platform::DisplayMode& desktop, i32 pictureWidth,
                       i32 pictureHeight)
        : object(object), desktop(desktop), pictureWidth(pictureWidth), pictureHeight(pictureHeight)
    {
    }

    // All four arguments in and out, with the log lines of the choice.
    void choose(platform::Format& format, bool& bFullScreen, i32& width, i32& height) const;

private:
    bool adapterHasFormat(platform::Format format) const;
    void chooseFullScreenSize(platform::Format format, i32& width, i32& height) const;
    void chooseWindowSize(i32& width, i32& height) const;
    void fitToPicture(i32& width, i32& height) const;

    const platform::GfxObject& object;
    platform::DisplayMode desktop;
    i32 pictureWidth;
    i32 pictureHeight;
};
