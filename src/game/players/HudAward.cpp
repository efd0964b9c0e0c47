/*
 * Pays a bonus when constructed and afterwards only shows it. Hud sets x and y before each frame
 * call; frame then shifts x outward by a slide that halves from 100 to 0, so the pop-up glides
 * into its column.
 */
#include "game/players/HudAward.h"

#include <utility>

#include "core/app/Global.h"
#include "game/GameGlobal.h"
#include "game/players/PlayerData.h"
#include "game/resources/ResourceHandle.h"
#include "game/resources/SurfaceChain.h"
#include "game/screens/GameContext.h"

namespace {

constexpr i32 ALIGN_LEFT = 2;
constexpr i32 ALIGN_RIGHT = 8;

}  // namespace

HudAward::HudAward(i32 playerIndex_, std::string title_, std::string text_, i32 points_, i32 icon_)
    : Sprite(0.0, 0.0, gameGlobal()->bmp_HUD->getSurf(icon_)),
      playerIndex(playerIndex_),
      icon(icon_),
      title(std::move(title_)),
      text(std::move(text_)),
      points(points_)
{
    bScreenFixed = 1;
    // Needs a running game with this player in it. If the points earn an extra life, that pop-up
    // is queued first, since this one is appended only after its constructor returns.
    gameGlobal()->pGameContext->pPlayers[playerIndex]->addScore(points);
    if (text.empty() && points > 0) text = formatThousands(points);
    gameGlobal()->wav_shortBleep->play();
}

void HudAward::frame()
{
    const i32 dir = 2 * playerIndex - 1;
    x += slide * dir;
    Sprite::frame();
    // The title reads from the screen edge, the second line towards it.
    const i32 titleAlign = playerIndex == 0 ? ALIGN_LEFT : ALIGN_RIGHT;
    const i32 textAlign = playerIndex == 0 ? ALIGN_RIGHT : ALIGN_LEFT;
    ResourceHandle* font = gameGlobal()->fontSmall;
    // With the left column at 40, the title starts at 2 and the second line ends at 106.
    font->drawText(x + 38 * dir, y - 5.0, title, titleAlign);
    font->drawText(x - 66 * dir, y - 4.0, text, textAlign);
    slide /= 2;
}
