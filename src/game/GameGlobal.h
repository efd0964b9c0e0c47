#pragma once
// The game's root object: the application root object plus what every game object reaches
// without being handed it: the running in-game screen, the game camera, and one ready-made
// wrapper for every image, animation, sound and font the game uses, named after its resource key.
#include "core/app/Global.h"

class GameContext;
class QelBase;
class ResourceHandle;
class Surface;
class SurfaceChain;

class GameGlobal : public Global {
public:
    GameGlobal();
    // The in-game screen first (it leaves the screen stack itself), then every wrapper, then the
    // root object's own parts.
    ~GameGlobal() override;

    // Wraps every game asset (a missing key is fatal), then pushes the game's main menu and the
    // title screen above it.
    void setupResources() override;

    GameContext* pGameContext = nullptr;  // the running game; none outside a game
    QelBase* pResourceRoot = nullptr;     // owns every wrapper below
    // The field point shown at the screen's top-left corner.
    double cameraX = 0.0;
    double cameraY = 0.0;
    // Handles over the root object's fonts of the same names (which Global's fields still reach).
    ResourceHandle* fontLarge = nullptr;
    ResourceHandle* fontMedium = nullptr;
    ResourceHandle* fontSmall = nullptr;

    // Sounds.
    ResourceHandle* wav_bonewah = nullptr;
    ResourceHandle* wav_carhorn = nullptr;
    ResourceHandle* wav_vorrickDie = nullptr;
    ResourceHandle* wav_vorrickHit = nullptr;
    ResourceHandle* wav_vorrickHit16k = nullptr;
    ResourceHandle* wav_vorrickPluck = nullptr;
    ResourceHandle* wav_vorrickPluck16k = nullptr;
    ResourceHandle* wav_chomp = nullptr;
    ResourceHandle* wav_chompBig = nullptr;
    ResourceHandle* wav_click = nullptr;
    ResourceHandle* wav_coinBounce = nullptr;
    ResourceHandle* wav_crack = nullptr;
    ResourceHandle* wav_eggDrop = nullptr;
    ResourceHandle* wav_eggSplat = nullptr;
    ResourceHandle* wav_engineStart = nullptr;
    ResourceHandle* wav_engineStop = nullptr;
    ResourceHandle* wav_explosion = nullptr;
    ResourceHandle* wav_explosionMedium = nullptr;
    ResourceHandle* wav_extraLife = nullptr;
    ResourceHandle* wav_fanfare = nullptr;
    ResourceHandle* wav_fanfareBig = nullptr;
    ResourceHandle* wav_jetsonsEngine = nullptr;
    ResourceHandle* wav_laserLow = nullptr;
    ResourceHandle* wav_missile = nullptr;
    ResourceHandle* wav_recordscratch = nullptr;
    ResourceHandle* wav_shortBleep = nullptr;
    ResourceHandle* wav_skid = nullptr;
    ResourceHandle* wav_smallBoom = nullptr;
    ResourceHandle* wav_suspense = nullptr;
    ResourceHandle* wav_switchweapon = nullptr;
    ResourceHandle* wav_weaponDefault = nullptr;
    ResourceHandle* wav_weaponLaser = nullptr;
    ResourceHandle* wav_weaponNeutron = nullptr;
    ResourceHandle* wav_cursing = nullptr;
    ResourceHandle* wav_policeSiren = nullptr;
    ResourceHandle* wav_win = nullptr;
    // Single images.
    Surface* bmp_cutscene_gaspump = nullptr;
    Surface* bmp_cutscene_signattention = nullptr;
    Surface* bmp_cutscene_billboard = nullptr;
    Surface* bmp_cutscene_signarrow = nullptr;
    Surface* bmp_cutscene_signbelt = nullptr;
    Surface* bmp_cutscene_signstop = nullptr;
    Surface* bmp_cutscene_signspeedlimit = nullptr;
    Surface* bmp_egg96 = nullptr;
    Surface* bmp_ending = nullptr;
    Surface* bmp_endingEarthPan = nullptr;
    Surface* bmp_endingOverlay = nullptr;
    Surface* bmp_heart = nullptr;
    Surface* bmp_iconbomb = nullptr;
    Surface* bmp_logo = nullptr;
    Surface* bmp_roastvorrick = nullptr;
    Surface* bmp_sky = nullptr;
    Surface* bmp_zigzag = nullptr;
    Surface* bmp_zigzagBig = nullptr;
    Surface* bmp_zigzagSmall = nullptr;
    // Animations. The birds by colour, the fighters by player and the gift boxes by colour lie
    // next to each other and are read as arrays (see the accessors below).
    SurfaceChain* bmp_asteroidBig = nullptr;
    SurfaceChain* bmp_asteroidSmall = nullptr;
    SurfaceChain* bmp_asteroidBigFire = nullptr;
    SurfaceChain* bmp_asteroidSmallFire = nullptr;
    SurfaceChain* bmp_atom = nullptr;
    SurfaceChain* bmp_burgerJoint = nullptr;
    SurfaceChain* bmp_vorrick_0 = nullptr;
    SurfaceChain* bmp_vorrick_1 = nullptr;
    SurfaceChain* bmp_vorrick_2 = nullptr;
    SurfaceChain* bmp_vorrick_3 = nullptr;
    SurfaceChain* bmp_vorrick_4 = nullptr;
    SurfaceChain* bmp_vorrick_5 = nullptr;
    SurfaceChain* bmp_vorrick_6 = nullptr;
    SurfaceChain* bmp_vorrick_7 = nullptr;
    SurfaceChain* bmp_vorrick360 = nullptr;
    SurfaceChain* bmp_vorrickBoss = nullptr;
    SurfaceChain* bmp_vorrickIntro160 = nullptr;
    SurfaceChain* bmp_vorrickIntro40 = nullptr;
    SurfaceChain* bmp_vorrickIntro40Left = nullptr;
    SurfaceChain* bmp_vorrickIntro80 = nullptr;
    SurfaceChain* bmp_vorrickLeg = nullptr;
    SurfaceChain* bmp_vorrickSarge = nullptr;
    SurfaceChain* bmp_coin = nullptr;
    SurfaceChain* bmp_crystal = nullptr;
    SurfaceChain* bmp_crystalDouble = nullptr;
    SurfaceChain* bmp_cutscene_copcar = nullptr;
    SurfaceChain* bmp_cutscene_pig = nullptr;
    SurfaceChain* bmp_cutscene_trafficlight = nullptr;
    SurfaceChain* bmp_egg = nullptr;
    SurfaceChain* bmp_engine = nullptr;
    SurfaceChain* bmp_feather = nullptr;
    SurfaceChain* bmp_fighter_0 = nullptr;
    SurfaceChain* bmp_fighter_1 = nullptr;
    SurfaceChain* bmp_fighter360 = nullptr;
    SurfaceChain* bmp_fighterSideView = nullptr;
    SurfaceChain* bmp_flyingsaucer = nullptr;
    SurfaceChain* bmp_giftbox_0 = nullptr;
    SurfaceChain* bmp_giftbox_1 = nullptr;
    SurfaceChain* bmp_giftbox_2 = nullptr;
    SurfaceChain* bmp_halftone = nullptr;
    SurfaceChain* bmp_HUD = nullptr;
    SurfaceChain* bmp_laser = nullptr;
    SurfaceChain* bmp_missile = nullptr;
    SurfaceChain* bmp_motherEgg = nullptr;
    SurfaceChain* bmp_planets = nullptr;
    SurfaceChain* bmp_shield = nullptr;
    SurfaceChain* bmp_smoke = nullptr;
    SurfaceChain* bmp_smokeBubble = nullptr;
    SurfaceChain* bmp_sparc = nullptr;
    SurfaceChain* bmp_umbrella = nullptr;
    SurfaceChain* bmp_zigzagPurple = nullptr;

    // The bird of a colour 0-7, the fighter of a player 0-1, the gift box of a colour 0-2.
    SurfaceChain* vorrickChain(i32 colour) const { return (&bmp_vorrick_0)[colour]; }
    SurfaceChain* fighterChain(i32 player) const { return (&bmp_fighter_0)[player]; }
    SurfaceChain* giftboxChain(i32 colour) const { return (&bmp_giftbox_0)[colour]; }
};

// The program's root object as the game's.
inline GameGlobal* gameGlobal()
{
    return static_cast<GameGlobal*>(global);
}
