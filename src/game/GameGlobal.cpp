/*
 * Wraps the loaded assets in typed handles and opens the first screens. Three tables pair resource
 * keys with member pointers of GameGlobal; setupResources() walks them, looks up each key through
 * the resource manager and stores the new wrapper in the paired field. Each wrapper also becomes a
 * child of pResourceRoot, which owns it. The configure functions dereference those fields, so each
 * runs after its own table's loop. The destructor works from the users down: the game screen goes
 * first, then the wrappers.
 */
#include "game/GameGlobal.h"

#include <string>

#include "core/screens/ContextManager.h"
#include "core/engine/Qel.h"
#include "core/app/ResourceManager.h"
#include "game/resources/ResourceHandle.h"
#include "game/resources/Surface.h"
#include "game/resources/SurfaceChain.h"
#include "game/screens/ContextMainGame.h"
#include "game/screens/GameContext.h"
#include "game/screens/TitleScreen.h"
#include "media/text/FontQuad.h"
#include "media/graphics/Texture.h"

namespace {

// One row: the key to look up and the field to fill. The field's type depends on Wrapper, so a row
// placed in the wrong table does not compile. A new asset needs both a field in the class and a
// row here; without the row the field stays null.
template <typename Wrapper>
struct ResourceField {
    const char* key;
    Wrapper* GameGlobal::*field;
};

// Set-up order; the fields are named after their keys.
const ResourceField<Surface> IMAGES[] = {
    {"bmp_cutscene_gaspump", &GameGlobal::bmp_cutscene_gaspump},
    {"bmp_cutscene_signattention", &GameGlobal::bmp_cutscene_signattention},
    {"bmp_cutscene_billboard", &GameGlobal::bmp_cutscene_billboard},
    {"bmp_cutscene_signarrow", &GameGlobal::bmp_cutscene_signarrow},
    {"bmp_cutscene_signbelt", &GameGlobal::bmp_cutscene_signbelt},
    {"bmp_cutscene_signstop", &GameGlobal::bmp_cutscene_signstop},
    {"bmp_cutscene_signspeedlimit", &GameGlobal::bmp_cutscene_signspeedlimit},
    {"bmp_egg96", &GameGlobal::bmp_egg96},
    {"bmp_ending", &GameGlobal::bmp_ending},
    {"bmp_endingEarthPan", &GameGlobal::bmp_endingEarthPan},
    {"bmp_endingOverlay", &GameGlobal::bmp_endingOverlay},
    {"bmp_heart", &GameGlobal::bmp_heart},
    {"bmp_iconbomb", &GameGlobal::bmp_iconbomb},
    {"bmp_logo", &GameGlobal::bmp_logo},
    {"bmp_roastvorrick", &GameGlobal::bmp_roastvorrick},
    {"bmp_sky", &GameGlobal::bmp_sky},
    {"bmp_zigzag", &GameGlobal::bmp_zigzag},
    {"bmp_zigzagBig", &GameGlobal::bmp_zigzagBig},
    {"bmp_zigzagSmall", &GameGlobal::bmp_zigzagSmall},
};

// Row order only sets the order of wrapping and of the root's children. Accessors such as
// vorrickChain() depend on the order in which the class declares its fields, not on this table.
const ResourceField<SurfaceChain> ANIMATIONS[] = {
    {"bmp_asteroidBig", &GameGlobal::bmp_asteroidBig},
    {"bmp_asteroidSmall", &GameGlobal::bmp_asteroidSmall},
    {"bmp_asteroidBigFire", &GameGlobal::bmp_asteroidBigFire},
    {"bmp_asteroidSmallFire", &GameGlobal::bmp_asteroidSmallFire},
    {"bmp_atom", &GameGlobal::bmp_atom},
    {"bmp_burgerJoint", &GameGlobal::bmp_burgerJoint},
    {"bmp_vorrick_0", &GameGlobal::bmp_vorrick_0},
    {"bmp_vorrick_1", &GameGlobal::bmp_vorrick_1},
    {"bmp_vorrick_2", &GameGlobal::bmp_vorrick_2},
    {"bmp_vorrick_3", &GameGlobal::bmp_vorrick_3},
    {"bmp_vorrick_4", &GameGlobal::bmp_vorrick_4},
    {"bmp_vorrick_5", &GameGlobal::bmp_vorrick_5},
    {"bmp_vorrick_6", &GameGlobal::bmp_vorrick_6},
    {"bmp_vorrick_7", &GameGlobal::bmp_vorrick_7},
    {"bmp_vorrick360", &GameGlobal::bmp_vorrick360},
    {"bmp_vorrickBoss", &GameGlobal::bmp_vorrickBoss},
    {"bmp_vorrickIntro160", &GameGlobal::bmp_vorrickIntro160},
    {"bmp_vorrickIntro40", &GameGlobal::bmp_vorrickIntro40},
    {"bmp_vorrickIntro40Left", &GameGlobal::bmp_vorrickIntro40Left},
    {"bmp_vorrickIntro80", &GameGlobal::bmp_vorrickIntro80},
    {"bmp_vorrickLeg", &GameGlobal::bmp_vorrickLeg},
    {"bmp_vorrickSarge", &GameGlobal::bmp_vorrickSarge},
    {"bmp_coin", &GameGlobal::bmp_coin},
    {"bmp_crystal", &GameGlobal::bmp_crystal},
    {"bmp_crystalDouble", &GameGlobal::bmp_crystalDouble},
    {"bmp_cutscene_copcar", &GameGlobal::bmp_cutscene_copcar},
    {"bmp_cutscene_pig", &GameGlobal::bmp_cutscene_pig},
    {"bmp_cutscene_trafficlight", &GameGlobal::bmp_cutscene_trafficlight},
    {"bmp_egg", &GameGlobal::bmp_egg},
    {"bmp_engine", &GameGlobal::bmp_engine},
    {"bmp_feather", &GameGlobal::bmp_feather},
    {"bmp_fighter_0", &GameGlobal::bmp_fighter_0},
    {"bmp_fighter_1", &GameGlobal::bmp_fighter_1},
    {"bmp_fighter360", &GameGlobal::bmp_fighter360},
    {"bmp_fighterSideView", &GameGlobal::bmp_fighterSideView},
    {"bmp_flyingsaucer", &GameGlobal::bmp_flyingsaucer},
    {"bmp_giftbox_0", &GameGlobal::bmp_giftbox_0},
    {"bmp_giftbox_1", &GameGlobal::bmp_giftbox_1},
    {"bmp_giftbox_2", &GameGlobal::bmp_giftbox_2},
    {"bmp_halftone", &GameGlobal::bmp_halftone},
    {"bmp_HUD", &GameGlobal::bmp_HUD},
    {"bmp_laser", &GameGlobal::bmp_laser},
    {"bmp_missile", &GameGlobal::bmp_missile},
    {"bmp_motherEgg", &GameGlobal::bmp_motherEgg},
    {"bmp_planets", &GameGlobal::bmp_planets},
    {"bmp_shield", &GameGlobal::bmp_shield},
    {"bmp_smoke", &GameGlobal::bmp_smoke},
    {"bmp_smokeBubble", &GameGlobal::bmp_smokeBubble},
    {"bmp_sparc", &GameGlobal::bmp_sparc},
    {"bmp_umbrella", &GameGlobal::bmp_umbrella},
    {"bmp_zigzagPurple", &GameGlobal::bmp_zigzagPurple},
};

const ResourceField<ResourceHandle> SOUNDS[] = {
    {"wav_bonewah", &GameGlobal::wav_bonewah},
    {"wav_carhorn", &GameGlobal::wav_carhorn},
    {"wav_vorrickDie", &GameGlobal::wav_vorrickDie},
    {"wav_vorrickHit", &GameGlobal::wav_vorrickHit},
    {"wav_vorrickHit16k", &GameGlobal::wav_vorrickHit16k},
    {"wav_vorrickPluck", &GameGlobal::wav_vorrickPluck},
    {"wav_vorrickPluck16k", &GameGlobal::wav_vorrickPluck16k},
    {"wav_chomp", &GameGlobal::wav_chomp},
    {"wav_chompBig", &GameGlobal::wav_chompBig},
    {"wav_click", &GameGlobal::wav_click},
    {"wav_coinBounce", &GameGlobal::wav_coinBounce},
    {"wav_crack", &GameGlobal::wav_crack},
    {"wav_eggDrop", &GameGlobal::wav_eggDrop},
    {"wav_eggSplat", &GameGlobal::wav_eggSplat},
    {"wav_engineStart", &GameGlobal::wav_engineStart},
    {"wav_engineStop", &GameGlobal::wav_engineStop},
    {"wav_explosion", &GameGlobal::wav_explosion},
    {"wav_explosionMedium", &GameGlobal::wav_explosionMedium},
    {"wav_extraLife", &GameGlobal::wav_extraLife},
    {"wav_fanfare", &GameGlobal::wav_fanfare},
    {"wav_fanfareBig", &GameGlobal::wav_fanfareBig},
    {"wav_jetsonsEngine", &GameGlobal::wav_jetsonsEngine},
    {"wav_laserLow", &GameGlobal::wav_laserLow},
    {"wav_missile", &GameGlobal::wav_missile},
    {"wav_recordscratch", &GameGlobal::wav_recordscratch},
    {"wav_shortBleep", &GameGlobal::wav_shortBleep},
    {"wav_skid", &GameGlobal::wav_skid},
    {"wav_smallBoom", &GameGlobal::wav_smallBoom},
    {"wav_suspense", &GameGlobal::wav_suspense},
    {"wav_switchweapon", &GameGlobal::wav_switchweapon},
    {"wav_weaponDefault", &GameGlobal::wav_weaponDefault},
    {"wav_weaponLaser", &GameGlobal::wav_weaponLaser},
    {"wav_weaponNeutron", &GameGlobal::wav_weaponNeutron},
    {"wav_cursing", &GameGlobal::wav_cursing},
    {"wav_policeSiren", &GameGlobal::wav_policeSiren},
    {"wav_win", &GameGlobal::wav_win},
};

// The shared lookup for all three tables. Callers use the result without a null check because a
// missing key ends the program.
QelBase* findResource(const char* key)
{
    return qel->pResourceManager->find(key, true);
}

// The cast is unchecked, so every key in IMAGES and ANIMATIONS must name a Texture; the compiler
// cannot notice a key of another kind.
Texture* findTexture(const char* key)
{
    return static_cast<Texture*>(findResource(key));
}

// Loops, hold times, hotspots and collision radii of the images that do not keep the defaults.
void configureImages(GameGlobal& g)
{
    g.bmp_egg96->radiusScale = 0.75;
    g.bmp_ending->setAlign(0);
    g.bmp_endingEarthPan->setAlign(3);
    g.bmp_endingOverlay->setAlign(8);
    g.bmp_logo->setAlign(0);
    g.bmp_sky->setAlign(0);
    for (Surface* zigzag : {g.bmp_zigzag, g.bmp_zigzagBig, g.bmp_zigzagSmall}) zigzag->radiusScale = 0.25;
}

void configureAnimations(GameGlobal& g)
{
    // A last index of -1 stands for the chain's final image, so 0 and -1 loop through the whole
    // chain whatever its length.
    for (SurfaceChain* chain : {g.bmp_asteroidBig, g.bmp_asteroidSmall, g.bmp_asteroidBigFire,
                                g.bmp_asteroidSmallFire, g.bmp_atom, g.bmp_coin, g.bmp_cutscene_pig,
                                g.bmp_giftbox_0, g.bmp_giftbox_1, g.bmp_giftbox_2})
        chain->linkFrames(LINK_LOOP, 0, -1);

    g.bmp_burgerJoint->linkFrames(LINK_LOOP, 0, -1);
    for (Surface* image : g.bmp_burgerJoint->surfaces) image->frameHold = 25;

    // Colours 0 to 7 are reached by indexing from bmp_vorrick_0, so the eight fields must stay
    // adjacent and in order in the class; a field put between them would shift the later colours.
    for (i32 colour = 0; colour < 8; ++colour) g.vorrickChain(colour)->setScaleAll(0.75);
    for (SurfaceChain* chain : {g.bmp_vorrick360, g.bmp_vorrickBoss, g.bmp_vorrickSarge, g.bmp_motherEgg})
        chain->setScaleAll(0.75);
    g.bmp_crystal->setScaleAll(0.25);
    g.bmp_crystalDouble->setScaleAll(0.5);
    g.bmp_zigzagPurple->setScaleAll(0.5);
    g.bmp_fighter_0->setScaleAll(0.5);
    g.bmp_fighter_1->setScaleAll(0.5);

    g.bmp_cutscene_copcar->linkFrames(LINK_LOOP, 0, -1);
    // Only the first image gets this hold; the others keep their own.
    g.bmp_cutscene_copcar->getSurf(0)->frameHold = 2;

    // The whole egg (image 0) stays; its splash from image 1 on plays once and holds its end.
    g.bmp_egg->linkFrames(LINK_ONCE, 1, -1);
    // The last image has index count - 1: in a chain of 6 the hold goes to image 5.
    g.bmp_egg->getSurf(g.bmp_egg->count - 1)->frameHold = 50;

    g.bmp_flyingsaucer->setScaleAll(0.75);
    g.bmp_flyingsaucer->linkFrames(LINK_LOOP, 0, -1);

    g.bmp_halftone->setAlignAll(0);
    g.bmp_laser->setAlignAll(8);

    g.bmp_smoke->linkFrames(LINK_ONCE, 0, -1);
    g.bmp_smokeBubble->linkFrames(LINK_ONCE, 0, -1);
}

}  // namespace

GameGlobal::GameGlobal() = default;

// Either pointer may be null: no game need be running, and setupResources() may not have been
// called. Sprites such as EngineFlame point at wrapped pictures, so the game is deleted while the
// wrappers still exist.
GameGlobal::~GameGlobal()
{
    if (pGameContext) {
        delete pGameContext;  // clears the field itself
        pGameContext = nullptr;
    }
    // Deleting the root takes its child wrappers with it. The separate wrapper fields keep their
    // old addresses and must not be used afterwards.
    if (pResourceRoot) {
        delete pResourceRoot;
        pResourceRoot = nullptr;
    }
}

// Needs the resource manager, the context manager and Global's fonts in place. Call it once:
// another call would overwrite pResourceRoot and lose track of the first set of wrappers.
void GameGlobal::setupResources()
{
    pResourceRoot = new QelBase();
    // Hands the wrapper to the root and returns it with its own type, so one line can pass on
    // ownership and fill a typed field without a cast.
    auto keep = [this](auto* wrapper) {
        pResourceRoot->appendChild(wrapper);
        return wrapper;
    };

    // The Global:: prefix is needed because GameGlobal declares fields of the same names; without
    // it the handle would be built from this class's own field, which is still null.
    fontLarge = keep(new ResourceHandle(Global::fontLarge));
    fontMedium = keep(new ResourceHandle(Global::fontMedium));
    fontSmall = keep(new ResourceHandle(Global::fontSmall));
    // The member pointer picks the field: the row for "bmp_egg96" finds that texture, wraps it and
    // stores the wrapper in this->bmp_egg96.
    for (const auto& image : IMAGES) this->*image.field = keep(new Surface(findTexture(image.key), 0));
    configureImages(*this);
    for (const auto& animation : ANIMATIONS)
        this->*animation.field = keep(new SurfaceChain(findTexture(animation.key)));
    configureAnimations(*this);
    for (const auto& sound : SOUNDS) this->*sound.field = keep(new ResourceHandle(findResource(sound.key)));

    // The screens come last, so every wrapper field is already set when their constructors run.
    pContextManager->push(new ContextMainGame());
    pContextManager->push(new TitleScreen());
}
