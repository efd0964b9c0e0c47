/*
 * Draws one player's display and runs its pop-up column. Each frame first ages the oldest pop-up,
 * then places and frames the visible ones, draws score, lives and missiles, and last moves the
 * slide offset, which therefore shows from the next frame. Positions are mirrored about the screen
 * centre at 320 by side(), and slide pushes them outward.
 */
#include "game/players/Hud.h"

#include <cstdlib>

#include "core/engine/Formatting.h"
#include "core/app/Global.h"
#include "core/engine/Qel.h"
#include "game/GameGlobal.h"
#include "game/players/HudAward.h"
#include "game/players/PlayerData.h"
#include "game/resources/ResourceHandle.h"
#include "game/resources/Surface.h"
#include "game/resources/SurfaceChain.h"
#include "game/screens/GameContext.h"

namespace {

constexpr i32 ALIGN_LEFT = 2;
constexpr i32 ALIGN_RIGHT = 8;
constexpr double AWARD_SHOWN = 1.0;  // seconds the oldest pop-up stays before it scrolls away
constexpr i32 MAX_ICONS = 3;         // more lives or missiles show as one icon and a number
constexpr i32 ICON_SPACING = 12;

}  // namespace

Hud::Hud(i32 playerIndex_) : playerIndex(playerIndex_) {}

void Hud::addMessage(HudAward* award)
{
    messages.appendChild(award);
}

void Hud::frame()
{
    // A screen that has not been started as the running game has no players to show.
    const GameContext* game = gameGlobal()->pGameContext;
    if (!game) return;
    const PlayerData* player = game->pPlayers[playerIndex];
    if (!player->hasJoined()) return;

    timeAwards();
    placeAwards();
    drawStatus(*player);
    slideOnce();
}

// The clock runs only while there are pop-ups. After a second, scrollCount falls by one per frame
// and lifts the whole column by a unit each time. When it reaches 0 the oldest goes and the count
// returns to 20, so the second, last drawn at 41, becomes the first at 40 without a jump.
void Hud::timeAwards()
{
    if (!messages.firstChild) return;
    messageTime += qel->timer.frameDuration;
    if (messageTime <= AWARD_SHOWN) return;
    if (--scrollCount > 0) return;
    BasicLink* oldest = messages.firstChild;
    messages.unlinkChild(oldest);
    delete oldest;
    scrollCount = SCROLL_FRAMES;
    messageTime = 0.0;
}

void Hud::placeAwards()
{
    const i32 dir = side();
    i32 shown = 0;
    for (BasicLink* node = messages.firstChild; node && shown < SHOWN_AWARDS;) {
        // Read before the node may be deleted.
        BasicLink* next = node->next;
        if (node->bDead) {
            messages.unlinkChild(node);
            delete node;
        } else if (!node->bHidden) {
            auto* award = static_cast<HudAward*>(node);
            // The position is written afresh each frame because HudAward::frame adds its own slide
            // to x. At rest the columns stand at 40 and 600.
            award->x = (slide + 280) * dir + 320;
            award->y = scrollCount + 20 + 20 * shown;
            award->frame();
            ++shown;
        }
        node = next;
    }
}

void Hud::drawStatus(const PlayerData& player)
{
    GameGlobal* g = gameGlobal();
    const i32 dir = side();
    const i32 align = playerIndex == 0 ? ALIGN_LEFT : ALIGN_RIGHT;
    Surface* decoration = g->bmp_HUD->getSurf(0);

    decoration->draw((slide + 270) * dir + 320, 0.0);

    // The shown score chases the real one, about halfway per frame.
    shownScore = rolledScore(shownScore, player.score);
    g->fontMedium->drawText(slide * dir + 635 * playerIndex + 2, 2.0, formatThousands(shownScore), align);

    if (player.lives > MAX_ICONS) {
        g->bmp_heart->draw((slide + 235) * dir + 320, 10.0);
        g->fontMedium->drawText((slide + 223) * dir + 320, 2.0, format("%d", player.lives), align);
    } else {
        // Further icons step towards the screen centre: at rest the left hearts stand at 85, 97
        // and 109, the right ones at 555, 543 and 531.
        for (i32 i = 0; i < player.lives; ++i) g->bmp_heart->draw((slide - ICON_SPACING * i + 235) * dir + 320, 10.0);
    }

    decoration->draw((slide + 342) * dir + 320, 480.0);

    if (player.missiles > MAX_ICONS) {
        g->bmp_iconbomb->draw((slide + 310) * dir + 320, 469.0);
        g->fontMedium->drawText((slide + 295) * dir + 320, 461.0, format("%d", player.missiles), align);
    } else {
        for (i32 i = 0; i < player.missiles; ++i)
            g->bmp_iconbomb->draw((slide - ICON_SPACING * i + 310) * dir + 320, 469.0);
    }
}

// Coming in, the offset halves: 150, 75, 37 and so on to 0. Going out it doubles up to 150, and
// the step from 0 to 1 is needed because doubling 0 would never move it.
void Hud::slideOnce()
{
    if (bRetracted) {
        slide = std::min(2 * slide, SLIDE_OUT);
        if (slide == 0) slide = 1;
    } else {
        slide /= 2;
    }
}

i32 Hud::rolledScore(i32 shown, i32 score)
{
    // Summed in 64 bits: two large scores would overflow 32.
    const i64 gap = i64(score) - shown;
    // Halving alone would stall one below the target: from 99 towards 100 the sum 199 halves to 99
    // again.
    if (gap == 1 || gap == -1) return score;
    return i32((i64(score) + shown) / 2);
}
