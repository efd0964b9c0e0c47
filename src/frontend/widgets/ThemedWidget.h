#pragma once
// What a theme's style dresses: four border sizes and one frame for each of the skins 0, 1 and 2
// of the style's texture. The widget owns its frames.
#include "frontend/widgets/FrameSkin.h"

struct ThemedWidget {
    ThemedWidget() = default;
    ~ThemedWidget() { destroyFrames(); }
    ThemedWidget(const ThemedWidget&) = delete;
    ThemedWidget& operator=(const ThemedWidget&) = delete;

    void destroyFrames()
    {
        for (FrameSkin*& frame : frames) {
            if (frame) frame->destroy();
            frame = nullptr;
        }
    }

    int borderLeft = 0;
    int borderTop = 0;
    int borderBottom = 0;
    int borderRight = 0;
    FrameSkin* frames[3] = {nullptr, nullptr, nullptr};
};
