/*
 * Runs two independent timelines: the ship follows a queued path, while the saucer is moved by
 * hand according to scene time. Its hum is panned along with it and lasts until the scene is
 * popped.
 */
#include "game/scenes/systems/CutsceneSignStop.h"

#include "game/GameGlobal.h"
#include "game/objects/Sprite.h"
#include "game/resources/SurfaceChain.h"

CutsceneSignStop::CutsceneSignStop() : humChannel(requiredSound("wav_jetsonsEngine"))
{
    GameGlobal* game = gameGlobal();
    addProp(320.0, 300.0, game->bmp_cutscene_signstop);
    saucer = addProp(-30.0, 200.0, game->bmp_flyingsaucer->getSurf(0));

    fighter.mover.speed = 8.0;
    fighter.setFlamePower(5);
    fighter.startAt(270.0, 550.0);
    fighter.waitFor(3.5);
    fighter.flyTo(270.0, -50.0);
    fighter.waitFor(5.0);
}

void CutsceneSignStop::frame()
{
    fighter.frame();
    fighterPuffs();
    moveSaucer();
    finishWhenPathEnded();
}

void CutsceneSignStop::moveSaucer()
{
    // From 3 s on, only the first step that applies.
    if (before(3.0)) return;
    if (atTime(3.0)) {
        saucer->x += saucerSpeed;
        humChannel.setPan(-1.0f, 0.0);
        humChannel.play();
        // Slides to the centre over the 2 seconds in which the saucer glides in.
        humChannel.setPan(0.0f, 2.0);
    } else if (before(5.0)) {
        saucer->x += saucerSpeed;
    } else if (atTime(5.0)) {
        play(gameGlobal()->wav_skid);
    } else if (atTime(5.5)) {
        play(gameGlobal()->wav_carhorn);
        // The saucer already stands still from 5 seconds on; zeroing the speed lets it later pull
        // away from rest, by 0.2, 0.4, 0.6 a frame, instead of from 5.2.
        saucerSpeed = 0.0;
    } else if (atTime(7.5)) {
        humChannel.setPan(1.0f, 2.0);
    } else if (after(7.5)) {
        saucerSpeed += 0.2;
        saucer->x += saucerSpeed;
    }
}

void CutsceneSignStop::onPopped()
{
    humChannel.stop();
    Cutscene::onPopped();
}
