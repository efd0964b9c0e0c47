/*
 * Casts the wrapped resource to the type each call needs, without a check: the sound calls need a
 * handle on a Sound, drawText one on a FontQuad.
 */
#include "game/resources/ResourceHandle.h"

#include <cmath>

#include "core/engine/Qel.h"
#include "game/GameGlobal.h"
#include "game/screens/DrawRecording.h"
#include "media/text/FontQuad.h"
#include "media/graphics/QelGraphics.h"
#include "media/audio/Sound.h"
#include "media/audio/SoundChannel.h"

ResourceHandle::ResourceHandle(QelBase* resource) : pResource(resource) {}

void ResourceHandle::play()
{
    static_cast<Sound*>(pResource)->play();
}

float ResourceHandle::panFor(double x)
{
    // Fixed numbers, not the screen size: the pan stays gentle whatever the field's width.
    return float((x - gameGlobal()->cameraX - 320.0) / 1280.0);
}

void ResourceHandle::playAt(double x)
{
    SoundChannel channel(static_cast<Sound*>(pResource));
    channel.setPan(panFor(x), 0.0);
    channel.play();
}

void ResourceHandle::drawText(double x, double y, std::string_view text, i32 flags)
{
    // The closure takes its own copy of the text, as the characters behind the view may be gone
    // when it runs.
    DrawRecording::note([this, x, y, copy = std::string(text), flags] { drawText(x, y, copy, flags); });
    const QelGraphics* graphics = qel->pQelGraphics;
    // From a top-left origin to a centred one with y up: on a 640 by 480 view, (0, 0) becomes
    // (-320, 240).
    const double screenX = std::trunc(x - graphics->fovWidth / 2);
    const double screenY = std::trunc(graphics->fovHeight / 2 - y);
    static_cast<FontQuad*>(pResource)->drawAt(float(screenX), float(screenY), 0.0f, 0xFFFFFFFF, flags, text);
}
