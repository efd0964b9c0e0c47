#pragma once
// How an engine flame drawn under a ship meets it on the screen, both placed as sprites draw them:
// the image's hotspot on the field point truncated to whole pixels (the camera at the origin).
#include "core/Types.h"

class Surface;

class FlameJoin {
public:
    // The ship's image at (shipX, shipY) drawn over the flame's image at (flameX, flameY).
    FlameJoin(const Surface* ship, double shipX, double shipY, const Surface* flame, double flameX, double flameY);

    bool shows = false;  // some of the flame's ink lies outside the ship's
    // Over the columns the flame shows in, the most empty rows between the flame's first ink that
    // shows and the ship's ink above it; with no ship ink above, the rows up to the ship's top
    // (at least one).
    i32 widestGap = 0;
};
