/*
 * Plays the intro as a timeline on the screen clock. The frame pass picks a phase by time: title
 * picture, title with logo, the pan past the planets with the fighter's attack, then the chase
 * back. Each earlier phase returns early, and atTime starts the single events within it. Birds,
 * texts, the shot and effects are children, drawn before frame runs, while the fighter is kept
 * outside the child list, so flyIn and flyAway move and draw it and the destructor deletes it.
 */
#include "game/screens/TitleScreen.h"

#include <cmath>

#include "core/screens/ContextManager.h"
#include "core/app/Global.h"
#include "core/engine/Qel.h"
#include "core/app/ResourceManager.h"
#include "core/screens/ScreenFader.h"
#include "game/GameAngles.h"
#include "game/GameGlobal.h"
#include "game/effects/Explosion.h"
#include "game/effects/FloatingText.h"
#include "game/effects/Smoke.h"
#include "game/resources/ResourceHandle.h"
#include "game/resources/Surface.h"
#include "game/resources/SurfaceChain.h"
#include "game/scenes/SkyBackground.h"
#include "game/screens/DrawRecording.h"
#include "game/screens/VorrickIntro.h"
#include "language/Language.h"
#include "media/text/FontQuad.h"
#include "media/audio/QelAudio.h"
#include "media/graphics/Renderable.h"
#include "media/images/Skin.h"
#include "media/audio/SoundStream.h"
#include "platform/system/Random.h"

namespace {

constexpr double TEXT_DURATION = 2.6;
constexpr i32 PAN_STOP_PLANET = 7;
constexpr i32 RIGHTS_LINE = 645;
constexpr i32 SHOT_FRAME = 24;

i32 rnd()
{
    return platform::random();
}

// The game's logo above the middle of the screen.
void drawLogo()
{
    Renderable logo;
    const Vector3 above{0.0f, 120.0f, 0.0f};
    logo.setSkinAndTransform(static_cast<Skin*>(qel->pResourceManager->find("logo:0", true)), &above, nullptr, nullptr);
    logo.render();
}

}  // namespace

TitleScreen::TitleScreen()
{
    bDeleteOnExit = 1;
    bAnyKeyCloses = 1;
    lifetime = DURATION;
    savedCameraX = 640.0;

    // Distances from the sun, squeezed by a logarithm onto the pan.
    static constexpr double DISTANCES[PLANET_COUNT] = {39.5, 30.1, 19.2, 9.5, 5.2, 3.0, 1.5, 1.0, 0.67, 0.39, 0.0};
    // Adding 1 keeps the logarithm finite at distance 0. Distance 39.5 lands at x = -1630 and
    // distance 1.0 at -126.
    for (i32 i = 0; i < PLANET_COUNT; ++i) planetX[i] = i32(std::trunc(320 - (std::log(DISTANCES[i] + 1) * 500 + 100)));
    // The formula would put the last entry, distance 0, at 220; it is set to 320 instead.
    planetX[PLANET_COUNT - 1] = 320;
}

TitleScreen::~TitleScreen()
{
    delete pFighter;
}

void TitleScreen::restoreCamera()
{
    GameScreen::restoreCamera();
    // The constructor leaves bFadeIn at 0, so the base call only aims the fade at 0; setting the
    // amount to 1 here makes the screen start fully faded.
    ScreenFader* fader = global->pContextManager->pFader;
    fader->fadeAmount = 1.0f;
    fader->fadeTarget = 0.0f;
}

void TitleScreen::frame()
{
    const double t = clock;
    if (t < 5.2) {
        drawTitle(false);
        return;
    }
    if (t < 10.4) {
        drawTitle(true);
        return;
    }
    if (t < 13.0) {
        if (atTime(11.7)) addPlanets();
        return;
    }
    if (t < 66.3) {
        GameGlobal* game = gameGlobal();
        // Planet 7 lies at -126, so the camera stops at -446, which puts that planet at x = 320,
        // the middle of the view.
        if (game->cameraX > planetX[PAN_STOP_PLANET] - 320) game->cameraX -= 1.0;
        if (atTime(41.6)) addTexts({{INTRO5, 0.0}, {INTRO6, 2.6}, {INTRO7, 5.2}, {INTRO8, 7.8}, {INTRO9, 13.0}});
        if (atTime(57.2)) {
            // Starts 320 beyond the right edge of the view, with the bird ahead of it just outside
            // the edge. Both are set together, so flyIn may use pBird whenever there is a shot.
            pFighter = new Sprite(game->cameraX + 960, 260, game->bmp_fighterSideView->getSurf(0));
            pBird = new VorrickIntro(game->cameraX + 660, 260, -3);
            appendChild(pBird);
        }
        if (atTime(59.8) && pFighter) {
            pShot = new Sprite(pFighter->x, pFighter->y + 1, game->bmp_crystal->getSurf(SHOT_FRAME));
            appendChild(pShot);
            game->wav_weaponLaser->play();
        }
        if (atTime(63.7)) addFlock();
        if (pFighter) flyIn();
        return;
    }
    GameGlobal* game = gameGlobal();
    // The phases above return while t is below their end, so an event at 66.3 has to be tested
    // here, in the first frame that gets past them.
    if (atTime(66.3)) {
        qel->pQelAudio->stopMusic();
        game->wav_recordscratch->play();
        if (pFighter) {
            pFighter->pSurface = game->bmp_fighterSideView->getSurf(1);
            // Moved to 540 left of the view; at 10 a frame it takes 54 frames to reach the left
            // edge.
            pFighter->x = game->cameraX - 540;
        }
    }
    if (atTime(66.95)) game->wav_engineStart->play();
    if (atTime(68.9)) qel->pQelAudio->playMusic(static_cast<SoundStream*>(qel->pResourceManager->find("musicMenu", true)));
    if (atTime(96.2)) addTexts({{INTRO10, 0.0}, {INTRO11, 2.6}, {INTRO12, 7.8}, {INTRO13, 13.0}});
    if (atTime(DURATION)) bFinished = 1;
    if (pFighter) flyAway();
}

void TitleScreen::drawTitle(bool withLogo)
{
    GameGlobal* game = gameGlobal();
    game->bmp_logo->draw(0, 0);
    if (!withLogo) return;
    // A replay repeats only noted draws, so without this the logo would be missing from the alpha
    // pass. The note does not draw, hence the direct call after it.
    DrawRecording::note(drawLogo);
    drawLogo();
    game->fontSmall->drawText(638, 470, qel->pLanguage->getText(RIGHTS_LINE), FONT_RIGHT);
}

void TitleScreen::addPlanets()
{
    GameGlobal* game = gameGlobal();
    appendChild(new SkyBackground(true));
    for (i32 i = 0; i < PLANET_COUNT; ++i) appendChild(new Sprite(planetX[i], 239, game->bmp_planets->getSurf(i)));
    // Delays count from the moment of adding: called at 11.7, the first text is due at 14.3 and
    // the last at 35.1.
    addTexts({{INTRO1, 2.6}, {INTRO2, 5.2}, {INTRO3, 20.8}, {INTRO4, 23.4}});
}

void TitleScreen::addTexts(std::initializer_list<std::pair<i32, double>> rowsAndDelays)
{
    for (const auto& [row, delay] : rowsAndDelays)
        appendChild(new FloatingText(320, 400, row, gameGlobal()->fontLarge, delay, TEXT_DURATION));
}

void TitleScreen::addFlock()
{
    struct Group {
        i32 count;
        i32 left;
        i32 yRange;
        i32 top;
        double speed;
    };
    // The faster groups start farther left: the slow 120 between x -1279 and -640, the 10 fastest
    // between -2239 and -1600.
    static constexpr Group GROUPS[] = {{120, -640, 460, 10, 1.0}, {60, -960, 440, 20, 2.0}, {10, -1600, 420, 30, 4.0}};
    for (const Group& group : GROUPS) {
        for (i32 i = 0; i < group.count; ++i) {
            const double y = rnd() % group.yRange + group.top;
            const double x = group.left - rnd() % 640;
            appendChild(new VorrickIntro(x, y, group.speed));
        }
    }
}

void TitleScreen::flyIn()
{
    GameGlobal* game = gameGlobal();
    if (pShot) {
        pShot->x -= 10;
        // The shot flies left, so it has reached the bird once its x is the smaller one.
        if (pBird->x > pShot->x) {
            // Bursts are placed on the screen, not the field.
            appendChild(new Explosion(pBird->x - game->cameraX, pBird->y - game->cameraY, 50, 3.0, 0.0, angles::TWO_PI));
            game->wav_vorrickHit->play();
            pBird->bFleeing = true;
            pBird->speed = -6;
            // Unlinked before the delete so that the child list keeps no dangling entry; the null
            // pointer then ends the hit test for later frames.
            unlinkChild(pShot);
            delete pShot;
            pShot = nullptr;
        }
    }
    pFighter->x -= 5;
    flame.power = 3;
    flame.x = pFighter->x + 16;
    flame.y = pFighter->y + 5;
    flame.frame();
    pFighter->frame();
}

void TitleScreen::flyAway()
{
    GameGlobal* game = gameGlobal();
    pFighter->x += 10;
    flame.power = 5;
    // The flame sits on the left now that the fighter flies right; flyIn puts it 16 to the right.
    flame.x = pFighter->x - 16;
    flame.y = pFighter->y + 5;
    flame.frame();
    pFighter->frame();
    // Smoke takes screen coordinates, like the burst in flyIn, so the camera is subtracted from
    // the flame's field position.
    appendChild(new Smoke(flame.x - game->cameraX, flame.y - game->cameraY, 12, 1.5, 0.0, angles::TWO_PI));
}
