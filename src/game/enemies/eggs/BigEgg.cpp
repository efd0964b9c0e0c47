/*
 * Drops an egg straight down by adding the given speed to its own y. Falling past the bottom just
 * sets bDead, while a kill on screen leaves smoke and puts a plain bird where the egg was.
 */
#include "game/enemies/eggs/BigEgg.h"

#include <algorithm>

#include "game/GameAngles.h"
#include "game/GameGlobal.h"
#include "game/effects/Smoke.h"
#include "game/enemies/base/FieldExit.h"
#include "game/enemies/birds/BirdActions.h"
#include "game/enemies/birds/VorrickBasic.h"
#include "game/objects/ObjectGroup.h"
#include "game/resources/ResourceHandle.h"
#include "game/screens/GameContext.h"
#include "platform/system/Random.h"

BigEgg::BigEgg(double x_, double y_, i32 speed)
{
    const i32 s = birdActions::currentSystem();
    x = x_;
    y = y_;
    mover.speed = speed;
    hitPoints = (s + 10) * 10;
    killScore = (s + 10) * 100;
    pSurface = gameGlobal()->bmp_egg96;
}

void BigEgg::frame()
{
    y += mover.speed;
    // Goes straight to the sprite's frame and skips Enemy::frame(), so the position set above is
    // the one used.
    Sprite::frame();
    if (y > fieldExit::BOTTOM) bDead = 1;
}

void BigEgg::die(i32 playerIndex)
{
    if (isOnScreen()) {
        GameContext* game = gameGlobal()->pGameContext;
        game->pExplosions->appendChild(new Smoke(x, y, 35, 2.0, 0.0, angles::TWO_PI));
        gameGlobal()->wav_vorrickPluck->playAt(x);
        // System 2 gives min(3, 8), so colours 0 to 2; from system 7 on the limit stays at 8.
        const i32 colour = platform::random() % std::min(game->system + 1, 8);
        auto* hatched = new VorrickBasic(x, y, colour, 0.0);
        hatched->eggChance = eggChance / 2;
        game->pEnemies->appendChild(hatched);
    }
    Enemy::die(playerIndex);
}
