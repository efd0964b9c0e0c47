/*
 * Builds a fixed table of image names with skin counts and hands it to callers as one shared,
 * read-only vector. Each row goes through one of two small helpers, so the choice of helper
 * settles whether its count is a precise figure or a lower bound. The table is private to this
 * source file; the accessor at the end is the way in, and it copies the rows into the vector the
 * first time it is called.
 */
#include "ExpectedImages.h"

namespace {
// The braces fill the struct by position, so name, skins and exact must keep their declared order.
// The font-small row, for example, becomes {"gfx/font/font-small.tga", 256, true}: 255 or 257
// skins would both differ from it.
constexpr ExpectedImage exactly(const char* name, int n) { return {name, n, true}; }
// Takes the same arguments as exactly and differs only in the flag. The languageflags row gives 5
// here, so 5 skins or more agree with it and 4 do not.
constexpr ExpectedImage atLeast(const char* name, int n) { return {name, n, false}; }

// Engine, system and front-end textures, then the game's textures in loader order.
const ExpectedImage images[] = {
    exactly("gfx/gui/game/progressbar.tga", 2), atLeast("gfx/gui/game/mousepointer.tga", 1),
    exactly("gfx/system/ornavelco.tga", 1), atLeast("gfx/system/languageflags.tga", 5),
    exactly("gfx/font/font-tiny.tga", 94), exactly("gfx/font/font-small.tga", 256),
    exactly("gfx/font/font-medium.tga", 256), atLeast("gfx/font/font-large-1.tga", 33),
    atLeast("gfx/font/font-large-2.tga", 1), atLeast("gfx/system/autoconfigure.tga", 4),
    exactly("gfx/logo.tga", 1), exactly("gfx/zk4/salmonsky-tile.jpg", 1),
    exactly("gfx/gui/game/editbox.tga", 2), exactly("gfx/gui/game/button.tga", 2),
    exactly("gfx/zk4/fighter-2.tga", 9), exactly("gfx/zk4/fighter.tga", 9), exactly("gfx/zk4/engine.tga", 7),
    atLeast("gfx/zk4/vorrick-red.tga", 2), atLeast("gfx/zk4/vorrick-orange.tga", 2),
    atLeast("gfx/zk4/vorrick-yellow.tga", 2), atLeast("gfx/zk4/vorrick-green.tga", 2),
    atLeast("gfx/zk4/vorrick-cyan.tga", 2), atLeast("gfx/zk4/vorrick-blue.tga", 2),
    atLeast("gfx/zk4/vorrick-purple.tga", 2), atLeast("gfx/zk4/vorrick-pink.tga", 2),
    exactly("gfx/zk4/vorrick-attack.tga", 256), atLeast("gfx/zk4/vorrick-sarge.tga", 2),
    atLeast("gfx/zk4/flyingsaucer.tga", 1), exactly("gfx/zk4/smoke.tga", 20), atLeast("gfx/zk4/egg.tga", 2),
    exactly("gfx/zk4/sparc.tga", 128), exactly("gfx/zk4/crystal2.tga", 32),
    atLeast("gfx/zk4/crystal-double.tga", 1), exactly("gfx/zk4/laser.tga", 3), atLeast("gfx/zk4/zigzag.tga", 1),
    atLeast("gfx/zk4/zigzag-small.tga", 1), atLeast("gfx/zk4/zigzag-big.tga", 1),
    atLeast("gfx/zk4/zigzag-purple.tga", 1), atLeast("gfx/zk4/vorrickLegB.tga", 1),
    atLeast("gfx/zk4/roastvorrick.tga", 1), atLeast("gfx/zk4/asteroid-small-rock.tga", 1),
    atLeast("gfx/zk4/asteroid-big-rock.tga", 1), atLeast("gfx/zk4/asteroid-small-fire.tga", 1),
    atLeast("gfx/zk4/asteroid-big-fire.tga", 1), atLeast("gfx/zk4/vorrick-boss.tga", 2),
    atLeast("gfx/zk4/umbrella.tga", 2), atLeast("gfx/zk4/egg96.tga", 1), exactly("gfx/zk4/motherEgg.tga", 7),
    atLeast("gfx/zk4/hud.tga", 6), atLeast("gfx/zk4/heart.tga", 1), atLeast("gfx/zk4/iconbomb.tga", 1),
    atLeast("gfx/zk4/smokeBubble.tga", 1), exactly("gfx/zk4/shield2.tga", 11), atLeast("gfx/zk4/coin.tga", 1),
    atLeast("gfx/zk4/giftbox-red.tga", 1), atLeast("gfx/zk4/giftbox-green.tga", 1),
    atLeast("gfx/zk4/giftbox-yellow.tga", 1), atLeast("gfx/zk4/atom.tga", 1), atLeast("gfx/zk4/missile.tga", 1),
    atLeast("gfx/zk4/burgerjoint.tga", 1), exactly("gfx/zk4/fighter360.tga", 32), exactly("gfx/zk4/feather.tga", 8),
    exactly("gfx/zk4/planet.tga", 11), atLeast("gfx/zk4/fighter-sideview.tga", 2),
    atLeast("gfx/zk4/halftone32.tga", 1), exactly("gfx/zk4/vorrick-intro40.tga", 8),
    exactly("gfx/zk4/vorrick-intro40Left.tga", 8), exactly("gfx/zk4/vorrick-intro80.tga", 8),
    exactly("gfx/zk4/vorrick-intro160.tga", 8), atLeast("gfx/zk4/cutscene_signattention.tga", 1),
    atLeast("gfx/zk4/cutscene_trafficlight.tga", 2), atLeast("gfx/zk4/pig-falling.tga", 1),
    atLeast("gfx/zk4/cutscene_gaspump.tga", 1), atLeast("gfx/zk4/cutscene_signstop.tga", 1),
    atLeast("gfx/zk4/cutscene_signarrow.tga", 1), atLeast("gfx/zk4/cutscene_signspeedlimit.tga", 1),
    atLeast("gfx/zk4/copcar.tga", 1), atLeast("gfx/zk4/cutscene_billboard.tga", 1),
    atLeast("gfx/zk4/cutscene_signbelt.tga", 1), exactly("gfx/zk4/logo2.jpg", 1), exactly("gfx/zk4/ending.jpg", 1),
    atLeast("gfx/zk4/endingOverlay.tga", 1), atLeast("gfx/zk4/endingEarthPan.tga", 1),
};

}  // namespace

// Rows come out in table order, and duplicates would be kept, since nothing sorts or filters them.
// The helpers are constexpr and the names are literals, so the table is ready before any dynamic
// initialisation and this can be called even from another file's static initialiser.
const std::vector<ExpectedImage>& expectedImages() {
    // Being a function-local static, the vector is built once, on the first call. The range covers
    // the whole array, so a new row needs no count changed. Only the name pointers are copied,
    // which is enough because string literals last as long as the program.
    static const std::vector<ExpectedImage> list(std::begin(images), std::end(images));
    // The reference stays valid between calls because the vector is static.
    return list;
}
