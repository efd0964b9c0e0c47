/*
 * Holds the fixed tables that tie asset keys to files and load options, and hands them out as
 * read-only views. The tables are compile-time constants with static storage, so the accessors
 * keep no state, need no set-up call and work in any order, even while other globals are still
 * being constructed. A caller walks the returned span row by row, and each row carries the options
 * for its asset. Rows are filled by position, so their values must follow the field order of the
 * structs in the header.
 */
#include "core/app/AssetList.h"

#include "media/graphics/Texture.h"

namespace {

// Each row is a key and then a path, both plain C strings, so the compiler does not notice if the
// two are swapped. The key is what other code searches for, which lets a file be exchanged here
// without touching that code: "musicWin" currently leads to sfx/music/shortage.ogg. Keys are
// compared as text at run time, so renaming one here still builds even when a user of the old name
// remains.
constexpr MusicAsset MUSIC[] = {
    {"musicMenu", "sfx/music/justtofunk.ogg"},
    {"musicWin", "sfx/music/shortage.ogg"},
    {"musicCutscene", "sfx/music/lillychip8.ogg"},
};

// The values after the path are flags, bWithSkins, bFromDisk and the step to run after loading.
// The two booleans sit side by side, so swapping them still compiles but changes both where the
// file is read and which keys exist. The first two rows register their skins, so a key such as
// "languageFlags:0" can be looked up. The font rows do not, and are reachable only by their plain
// key. The large font is spread over two textures, so both of its rows must stay together.
constexpr TextureAsset SYSTEM_TEXTURES[] = {
    {"ornavelco", "gfx/system/ornavelco.tga", 0, true, false, TextureAfterLoad::Nothing},
    {"languageFlags", "gfx/system/languageflags.tga", 0, true, false, TextureAfterLoad::Nothing},
    {"fontTinyTex", "gfx/font/font-tiny.tga", TEXTURE_HALVE, false, false, TextureAfterLoad::Nothing},
    {"fontSmallTex", "gfx/font/font-small.tga", TEXTURE_HALVE, false, false, TextureAfterLoad::Nothing},
    {"fontMediumTex", "gfx/font/font-medium.tga", TEXTURE_HALVE, false, false, TextureAfterLoad::Nothing},
    {"fontLargeTex1", "gfx/font/font-large-1.tga", TEXTURE_HALVE, false, false, TextureAfterLoad::Nothing},
    {"fontLargeTex2", "gfx/font/font-large-2.tga", TEXTURE_HALVE, false, false, TextureAfterLoad::Nothing},
};

// Shared by the two GUI rows below, so that the edit box and the button are loaded with the same
// options. The values are bit flags, which is why they are joined with a bitwise OR.
constexpr int GUI_FLAGS = TEXTURE_HALVE | TEXTURE_NO_DITHER;

// Every row here registers its skins. A number after an underscore belongs to the key itself,
// while a skin index follows a colon: "bmp_vorrick_3:0" is skin 0 of the texture "bmp_vorrick_3".
// Key and file numbers need not agree: "bmp_fighter_0" loads fighter-2.tga and "bmp_fighter_1"
// loads fighter.tga. "starfield" and "bmp_sky" name the same image, but only the first asks for a
// bottom-left origin, so merging them would lose that difference. "channelLogo" is the one row
// read from the working folder, so its path is relative to that folder and not to the archive.
constexpr TextureAsset TEXTURES[] = {
    {"autoConfigure", "gfx/system/autoconfigure.tga", 0, true, false, TextureAfterLoad::OriginTopLeft},
    {"logo", "gfx/logo.tga", 0, true, false, TextureAfterLoad::Nothing},
    {"starfield", "gfx/zk4/salmonsky-tile.jpg", 0, true, false, TextureAfterLoad::OriginBottomLeft},
    {"gui-game-editbox", "gfx/gui/game/editbox.tga", GUI_FLAGS, true, false, TextureAfterLoad::Nothing},
    {"gui-game-button", "gfx/gui/game/button.tga", GUI_FLAGS, true, false, TextureAfterLoad::Nothing},
    {"channelLogo", "channel.tga", 0, true, true, TextureAfterLoad::Nothing},
    {"bmp_sky", "gfx/zk4/salmonsky-tile.jpg", 0, true, false, TextureAfterLoad::Nothing},
    {"bmp_fighter_0", "gfx/zk4/fighter-2.tga", 0, true, false, TextureAfterLoad::Nothing},
    {"bmp_fighter_1", "gfx/zk4/fighter.tga", 0, true, false, TextureAfterLoad::Nothing},
    {"bmp_engine", "gfx/zk4/engine.tga", 0, true, false, TextureAfterLoad::Nothing},
    {"bmp_vorrick_0", "gfx/zk4/vorrick-red.tga", 0, true, false, TextureAfterLoad::Nothing},
    {"bmp_vorrick_1", "gfx/zk4/vorrick-orange.tga", 0, true, false, TextureAfterLoad::Nothing},
    {"bmp_vorrick_2", "gfx/zk4/vorrick-yellow.tga", 0, true, false, TextureAfterLoad::Nothing},
    {"bmp_vorrick_3", "gfx/zk4/vorrick-green.tga", 0, true, false, TextureAfterLoad::Nothing},
    {"bmp_vorrick_4", "gfx/zk4/vorrick-cyan.tga", 0, true, false, TextureAfterLoad::Nothing},
    {"bmp_vorrick_5", "gfx/zk4/vorrick-blue.tga", 0, true, false, TextureAfterLoad::Nothing},
    {"bmp_vorrick_6", "gfx/zk4/vorrick-purple.tga", 0, true, false, TextureAfterLoad::Nothing},
    {"bmp_vorrick_7", "gfx/zk4/vorrick-pink.tga", 0, true, false, TextureAfterLoad::Nothing},
    {"bmp_vorrick360", "gfx/zk4/vorrick-attack.tga", 0, true, false, TextureAfterLoad::Nothing},
    {"bmp_vorrickSarge", "gfx/zk4/vorrick-sarge.tga", 0, true, false, TextureAfterLoad::Nothing},
    {"bmp_flyingsaucer", "gfx/zk4/flyingsaucer.tga", 0, true, false, TextureAfterLoad::Nothing},
    {"bmp_smoke", "gfx/zk4/smoke.tga", 0, true, false, TextureAfterLoad::Nothing},
    {"bmp_egg", "gfx/zk4/egg.tga", 0, true, false, TextureAfterLoad::Nothing},
    {"bmp_sparc", "gfx/zk4/sparc.tga", 0, true, false, TextureAfterLoad::Nothing},
    {"bmp_crystal", "gfx/zk4/crystal2.tga", 0, true, false, TextureAfterLoad::Nothing},
    {"bmp_crystalDouble", "gfx/zk4/crystal-double.tga", 0, true, false, TextureAfterLoad::Nothing},
    {"bmp_laser", "gfx/zk4/laser.tga", TEXTURE_HALVE, true, false, TextureAfterLoad::Nothing},
    {"bmp_zigzag", "gfx/zk4/zigzag.tga", 0, true, false, TextureAfterLoad::Nothing},
    {"bmp_zigzagSmall", "gfx/zk4/zigzag-small.tga", 0, true, false, TextureAfterLoad::Nothing},
    {"bmp_zigzagBig", "gfx/zk4/zigzag-big.tga", 0, true, false, TextureAfterLoad::Nothing},
    {"bmp_zigzagPurple", "gfx/zk4/zigzag-purple.tga", 0, true, false, TextureAfterLoad::Nothing},
    {"bmp_vorrickLeg", "gfx/zk4/vorrickLegB.tga", 0, true, false, TextureAfterLoad::Nothing},
    {"bmp_roastvorrick", "gfx/zk4/roastvorrick.tga", 0, true, false, TextureAfterLoad::Nothing},
    {"bmp_asteroidSmall", "gfx/zk4/asteroid-small-rock.tga", 0, true, false, TextureAfterLoad::Nothing},
    {"bmp_asteroidBig", "gfx/zk4/asteroid-big-rock.tga", 0, true, false, TextureAfterLoad::Nothing},
    {"bmp_asteroidSmallFire", "gfx/zk4/asteroid-small-fire.tga", 0, true, false, TextureAfterLoad::Nothing},
    {"bmp_asteroidBigFire", "gfx/zk4/asteroid-big-fire.tga", 0, true, false, TextureAfterLoad::Nothing},
    {"bmp_vorrickBoss", "gfx/zk4/vorrick-boss.tga", 0, true, false, TextureAfterLoad::Nothing},
    {"bmp_umbrella", "gfx/zk4/umbrella.tga", 0, true, false, TextureAfterLoad::Nothing},
    {"bmp_egg96", "gfx/zk4/egg96.tga", 0, true, false, TextureAfterLoad::Nothing},
    {"bmp_motherEgg", "gfx/zk4/motherEgg.tga", 0, true, false, TextureAfterLoad::Nothing},
    {"bmp_HUD", "gfx/zk4/hud.tga", 0, true, false, TextureAfterLoad::Nothing},
    {"bmp_heart", "gfx/zk4/heart.tga", 0, true, false, TextureAfterLoad::Nothing},
    {"bmp_iconbomb", "gfx/zk4/iconbomb.tga", 0, true, false, TextureAfterLoad::Nothing},
    {"bmp_smokeBubble", "gfx/zk4/smokeBubble.tga", 0, true, false, TextureAfterLoad::Nothing},
    {"bmp_shield", "gfx/zk4/shield2.tga", 0, true, false, TextureAfterLoad::Nothing},
    {"bmp_coin", "gfx/zk4/coin.tga", 0, true, false, TextureAfterLoad::Nothing},
    {"bmp_giftbox_0", "gfx/zk4/giftbox-red.tga", 0, true, false, TextureAfterLoad::Nothing},
    {"bmp_giftbox_1", "gfx/zk4/giftbox-green.tga", 0, true, false, TextureAfterLoad::Nothing},
    {"bmp_giftbox_2", "gfx/zk4/giftbox-yellow.tga", 0, true, false, TextureAfterLoad::Nothing},
    {"bmp_atom", "gfx/zk4/atom.tga", 0, true, false, TextureAfterLoad::Nothing},
    {"bmp_missile", "gfx/zk4/missile.tga", 0, true, false, TextureAfterLoad::Nothing},
    {"bmp_burgerJoint", "gfx/zk4/burgerjoint.tga", 0, true, false, TextureAfterLoad::Nothing},
    {"bmp_fighter360", "gfx/zk4/fighter360.tga", 0, true, false, TextureAfterLoad::Nothing},
    {"bmp_feather", "gfx/zk4/feather.tga", 0, true, false, TextureAfterLoad::Nothing},
    {"bmp_planets", "gfx/zk4/planet.tga", 0, true, false, TextureAfterLoad::Nothing},
    {"bmp_fighterSideView", "gfx/zk4/fighter-sideview.tga", 0, true, false, TextureAfterLoad::Nothing},
    {"bmp_halftone", "gfx/zk4/halftone32.tga", 0, true, false, TextureAfterLoad::Nothing},
    {"bmp_vorrickIntro40", "gfx/zk4/vorrick-intro40.tga", 0, true, false, TextureAfterLoad::Nothing},
    {"bmp_vorrickIntro40Left", "gfx/zk4/vorrick-intro40Left.tga", 0, true, false, TextureAfterLoad::Nothing},
    {"bmp_vorrickIntro80", "gfx/zk4/vorrick-intro80.tga", 0, true, false, TextureAfterLoad::Nothing},
    {"bmp_vorrickIntro160", "gfx/zk4/vorrick-intro160.tga", 0, true, false, TextureAfterLoad::Nothing},
    {"bmp_cutscene_signattention", "gfx/zk4/cutscene_signattention.tga", 0, true, false, TextureAfterLoad::Nothing},
    {"bmp_cutscene_trafficlight", "gfx/zk4/cutscene_trafficlight.tga", 0, true, false, TextureAfterLoad::Nothing},
    {"bmp_cutscene_pig", "gfx/zk4/pig-falling.tga", 0, true, false, TextureAfterLoad::Nothing},
    {"bmp_cutscene_gaspump", "gfx/zk4/cutscene_gaspump.tga", 0, true, false, TextureAfterLoad::Nothing},
    {"bmp_cutscene_signstop", "gfx/zk4/cutscene_signstop.tga", 0, true, false, TextureAfterLoad::Nothing},
    {"bmp_cutscene_signarrow", "gfx/zk4/cutscene_signarrow.tga", 0, true, false, TextureAfterLoad::Nothing},
    {"bmp_cutscene_signspeedlimit", "gfx/zk4/cutscene_signspeedlimit.tga", 0, true, false, TextureAfterLoad::Nothing},
    {"bmp_cutscene_copcar", "gfx/zk4/copcar.tga", 0, true, false, TextureAfterLoad::Nothing},
    {"bmp_cutscene_billboard", "gfx/zk4/cutscene_billboard.tga", 0, true, false, TextureAfterLoad::Nothing},
    {"bmp_cutscene_signbelt", "gfx/zk4/cutscene_signbelt.tga", 0, true, false, TextureAfterLoad::Nothing},
    {"bmp_logo", "gfx/zk4/logo2.jpg", 0, true, false, TextureAfterLoad::Nothing},
    {"bmp_ending", "gfx/zk4/ending.jpg", 0, true, false, TextureAfterLoad::Nothing},
    {"bmp_endingOverlay", "gfx/zk4/endingOverlay.tga", 0, true, false, TextureAfterLoad::Nothing},
    {"bmp_endingEarthPan", "gfx/zk4/endingEarthPan.tga", 0, true, false, TextureAfterLoad::Nothing},
};

// The numbers are flags, maxPlaybacks and minInterval. The first two have the same type, so
// swapping them compiles: 0, 2 turned into 2, 0 would leave the loop bit clear and set the
// playback limit to zero. Only "wav_jetsonsEngine" and "wav_policeSiren" set bit 0 and therefore
// loop, so whoever starts them must also stop them. "pop" differs from the rest with three
// playbacks and a minimum interval of 0.025; the other rows allow two and set no interval.
// "mouseClick" and "wav_click" use files of the same name in different folders.
constexpr SoundAsset SOUNDS[] = {
    {"mouseClick", "sfx/clickXP.ogg", 0, 2, 0.0},
    {"pop", "sfx/pop.ogg", 0, 3, 0.025},
    {"wav_weaponDefault", "sfx/zk4/tr3_239.ogg", 0, 2, 0.0},
    {"wav_weaponLaser", "sfx/zk4/laser.ogg", 0, 2, 0.0},
    {"wav_weaponNeutron", "sfx/zk4/halflife_0040.ogg", 0, 2, 0.0},
    {"wav_switchweapon", "sfx/zk4/gpbleep.ogg", 0, 2, 0.0},
    {"wav_laserLow", "sfx/zk4/laserLow.ogg", 0, 2, 0.0},
    {"wav_vorrickHit", "sfx/zk4/rdfx31.ogg", 0, 2, 0.0},
    {"wav_vorrickHit16k", "sfx/zk4/rdfx31-16k.ogg", 0, 2, 0.0},
    {"wav_vorrickPluck", "sfx/zk4/fx39trimmed.ogg", 0, 2, 0.0},
    {"wav_vorrickPluck16k", "sfx/zk4/fx39trimmed-16k.ogg", 0, 2, 0.0},
    {"wav_vorrickDie", "sfx/zk4/fx39start-11k.ogg", 0, 2, 0.0},
    {"wav_chomp", "sfx/zk4/chomp.ogg", 0, 2, 0.0},
    {"wav_chompBig", "sfx/zk4/toon40.ogg", 0, 2, 0.0},
    {"wav_eggDrop", "sfx/zk4/fx110.ogg", 0, 2, 0.0},
    {"wav_eggSplat", "sfx/zk4/fx11.ogg", 0, 2, 0.0},
    {"wav_missile", "sfx/zk4/gpolice_12.ogg", 0, 2, 0.0},
    {"wav_explosion", "sfx/zk4/fx113.ogg", 0, 2, 0.0},
    {"wav_explosionMedium", "sfx/zk4/gp82.ogg", 0, 2, 0.0},
    {"wav_smallBoom", "sfx/zk4/cannonfire.ogg", 0, 2, 0.0},
    {"wav_shortBleep", "sfx/zk4/mouselb.ogg", 0, 2, 0.0},
    {"wav_engineStart", "sfx/zk4/gasengstart.ogg", 0, 2, 0.0},
    {"wav_engineStop", "sfx/zk4/gasengstop.ogg", 0, 2, 0.0},
    {"wav_bonewah", "sfx/zk4/bonewah.ogg", 0, 2, 0.0},
    {"wav_fanfare", "sfx/zk4/fanfare.ogg", 0, 2, 0.0},
    {"wav_fanfareBig", "sfx/zk4/fanfar1.ogg", 0, 2, 0.0},
    {"wav_extraLife", "sfx/zk4/mazemaniaB.ogg", 0, 2, 0.0},
    {"wav_jetsonsEngine", "sfx/zk4/hb12.ogg", 1, 2, 0.0},
    {"wav_suspense", "sfx/zk4/dragnet.ogg", 0, 2, 0.0},
    {"wav_coinBounce", "sfx/zk4/coinbnce.ogg", 0, 2, 0.0},
    {"wav_click", "sfx/zk4/clickXP.ogg", 0, 2, 0.0},
    {"wav_skid", "sfx/zk4/skid.ogg", 0, 2, 0.0},
    {"wav_recordscratch", "sfx/zk4/recordscratch.ogg", 0, 2, 0.0},
    {"wav_crack", "sfx/zk4/crack.ogg", 0, 2, 0.0},
    {"wav_carhorn", "sfx/zk4/carhorn.ogg", 0, 2, 0.0},
    {"wav_policeSiren", "sfx/zk4/police.ogg", 1, 2, 0.0},
    {"wav_cursing", "sfx/zk4/cursing.ogg", 0, 2, 0.0},
    {"wav_win", "sfx/zk4/hohwin.ogg", 0, 2, 0.0},
};

}  // namespace

std::span<const MusicAsset> musicAssets()
{
    // The array converts to a span that takes its length from the array type, here 3, so adding a
    // row needs no separate count. The span copies no rows; it points into the static table and
    // stays valid for the whole run.
    return MUSIC;
}

std::span<const TextureAsset> systemTextureAssets()
{
    return SYSTEM_TEXTURES;
}

std::span<const TextureAsset> textureAssets()
{
    // Rows come back in table order, and nothing here checks for duplicate keys, so a new row
    // needs a key that none of the other tables uses.
    return TEXTURES;
}

std::span<const SoundAsset> soundAssets()
{
    return SOUNDS;
}
