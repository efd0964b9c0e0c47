/*
 * Counts a delay down, then draws one centred line of the language's text table each frame until
 * its duration is used up.
 */
#include "game/effects/FloatingText.h"

#include "core/engine/Qel.h"
#include "game/resources/ResourceHandle.h"
#include "language/Language.h"
#include "media/text/FontQuad.h"

FloatingText::FloatingText(double x_, double y_, i32 textRow_, ResourceHandle* pFont_, double delay_,
                           double duration_)
    : Sprite(x_, y_, nullptr), textRow(textRow_), pFont(pFont_), delay(delay_), duration(duration_)
{
}

void FloatingText::frame()
{
    const double dt = qel->timer.frameDuration;
    if (delay > 0) {
        // The frame that uses up the delay still draws nothing; the text starts on the next one.
        delay -= dt;
        return;
    }
    if (duration <= 0) return;
    // Read anew every frame, in the current language; no camera.
    pFont->drawText(x, y, qel->pLanguage->getText(textRow), FONT_CENTER);
    duration -= dt;
}
