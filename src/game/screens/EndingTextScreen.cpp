/*
 * Turns a fixed list of text rows into child lines once, then derives their places from the shared
 * scroll value in every frame.
 */
#include "game/screens/EndingTextScreen.h"

#include "core/objects/ChildIterator.h"
#include "core/engine/Qel.h"
#include "game/GameGlobal.h"
#include "game/resources/ResourceHandle.h"
#include "game/screens/EndingTextLine.h"
#include "language/Language.h"
#include "media/text/FontQuad.h"

namespace {

constexpr i32 BLANK = 0;  // row 0 is empty in every language
constexpr i32 FIRST_DRAWN_Y = -35;
constexpr i32 GONE_ABOVE_Y = -100;

}  // namespace

EndingTextScreen::EndingTextScreen()
{
    bAnyKeyCloses = 1;
    bDeleteOnExit = 1;
    bFadeIn = 1;
    sky.targetSpeedY = -1.0;

    GameGlobal* game = gameGlobal();
    const i32 rows[LINE_COUNT] = {
        ENDING1, ENDING2, ENDING3, BLANK,  BLANK,  BLANK,   ENDING4, BLANK,    BLANK,
        BLANK,   ENDING5, ENDING6, ENDING7, ENDING8, ENDING9, ENDING10, BLANK, BLANK,
        BLANK,   ENDING11, BLANK,  ENDING12, ENDING13, ENDING14, ENDING15, ENDING16,
    };
    for (const i32 row : rows)
        appendChild(new EndingTextLine(row, row == ENDING11 ? game->fontLarge : game->fontMedium));
}

void EndingTextScreen::frame()
{
    sky.frame();
    i32 index = 0;
    i32 lastY = 0;
    ChildIterator lines(this, ITERATE_DESTROY_DEAD);
    while (BasicLink* node = lines.next()) {
        auto* line = static_cast<EndingTextLine*>(node);
        // The first line starts at 0 + 545, below the 480 edge. Blank rows take an index too,
        // which keeps their gap of 22.
        lastY = lineHeight * index++ - scroll;
        if (lastY >= FIRST_DRAWN_Y) line->pFont->drawText(320, lastY, qel->pLanguage->getText(line->textRow), FONT_CENTER);
        if (lastY > 480) break;
    }
    // A loop that broke off leaves lastY above 480, so this can fire only after the last line was
    // reached: 25 * 22 - scroll drops below -100 once scroll is 651.
    if (lastY < GONE_ABOVE_Y) bFinished = 1;
    scroll += scrollSpeed;
}
