/*
 * Scans the screen columns of the flame's image for ink the ship leaves uncovered and measures the
 * empty rows above it. The constructor does all the work.
 */
#include "support/FlameJoin.h"

#include <algorithm>
#include <cmath>

#include "game/resources/Surface.h"
#include "support/SurfaceInk.h"

namespace {

struct Placed {
    SurfaceInk ink;
    i32 left, top;
    Placed(const Surface* surface, double x, double y)
        : ink(surface), left(i32(std::trunc(x)) - surface->hotspotX), top(i32(std::trunc(y)) - surface->hotspotY)
    {
    }
    bool at(i32 screenX, i32 screenY) const { return ink.at(screenX - left, screenY - top); }
};

}  // namespace

FlameJoin::FlameJoin(const Surface* ship, double shipX, double shipY, const Surface* flame, double flameX,
                     double flameY)
{
    const Placed hull(ship, shipX, shipY), jet(flame, flameX, flameY);
    for (i32 x = jet.left; x < jet.left + jet.ink.width; ++x) {
        i32 y = jet.top;
        while (y < jet.top + jet.ink.height && !(jet.at(x, y) && !hull.at(x, y))) ++y;
        if (y == jet.top + jet.ink.height) continue;
        shows = true;
        i32 above = y - 1;
        while (above >= hull.top && !hull.at(x, above)) --above;
        // Flame ink at row 10 under ship ink at row 7 leaves rows 8 and 9 empty, a gap of 2.
        // Without ship ink above, flame ink level with the ship's top still counts as 1.
        const i32 gap = above >= hull.top ? y - above - 1 : std::max(1, y - hull.top);
        widestGap = std::max(widestGap, gap);
    }
}
