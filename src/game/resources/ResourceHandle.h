#pragma once
// Wraps one engine resource that is not an image: a sound, played centred or panned by a field
// position, or a bitmap font, which draws a text at a field position. The resource is not owned.
#include <string_view>

#include "core/objects/QelBase.h"

class ResourceHandle : public QelBase {
public:
    explicit ResourceHandle(QelBase* resource);
    ~ResourceHandle() override = default;

    // The sound, centred, at its random pitch.
    void play();
    // The sound on a new channel panned by the field x as seen through the camera, at its own
    // pitch, honouring its replay interval.
    void playAt(double x);
    // The text in the font, opaque white, at the field point with the font's alignment flags; no
    // camera and no shadow.
    void drawText(double x, double y, std::string_view text, i32 flags);

    // The pan of a sound at field x: -0.25 at the visible field's left edge, +0.25 at its right.
    static float panFor(double x);

    QelBase* pResource = nullptr;
};
