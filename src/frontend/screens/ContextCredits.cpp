/*
 * Sets up the credits screen in its constructor: a time limit, the shared menu background, the
 * version text and the scroller, which does the moving.
 */
#include "frontend/screens/ContextCredits.h"

#include "core/app/Global.h"
#include "core/engine/Qel.h"
#include "frontend/screens/ContextCreditsScroller.h"
#include "frontend/screens/ContextMenuBackground.h"
#include "frontend/widgets/FadingText.h"
#include "media/text/FontQuad.h"
#include "media/graphics/QelGraphics.h"

namespace {

constexpr double CREDITS_SECONDS = 60;

}  // namespace

ContextCredits::ContextCredits()
{
    lifetime = CREDITS_SECONDS;
    bDeleteOnExit = 1;
    bAnyKeyCloses = 1;
    preObject = global->pMenuBackground;
    const QelGraphics& graphics = *qel->pQelGraphics;
    // Right and bottom alignment make the point the text's corner: a view of 800 by 600 puts it at
    // (396, -298).
    auto* version = new FadingText({float(graphics.fovWidth / 2 - 4), float(2 - graphics.fovHeight / 2), 0},
                                   "ZK4 v2.80int", global->fontTiny, 0xFF0080FF);
    version->bShadow = false;
    version->alignment = FONT_RIGHT | FONT_BOTTOM;
    appendChild(version);
    pScroller = new ContextCreditsScroller;
    pScroller->addCredits();
    appendChild(pScroller);
}

ContextCredits::~ContextCredits() = default;
