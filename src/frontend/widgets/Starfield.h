#pragma once
// The stars behind the menus: the "starfield" picture tiled over the view of the screen being
// drawn, on a fixed grid of that screen's coordinates, so a moving camera scrolls them seamlessly.
// Nothing is drawn in the alpha pass of a screenshot; the frame of an F9 press with the right
// Shift key held shows opaque black instead.
#include "media/graphics/Renderable.h"

class Starfield : public Renderable {
public:
    // "starfield:0" must be loaded.
    Starfield();
    ~Starfield() override;
    void render() override;
};
