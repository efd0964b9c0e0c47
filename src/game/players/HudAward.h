#pragma once
// A bonus pop-up: an icon with the bonus's name and a second line, normally the points. Creating
// one pays the bonus to its player; the player's display then shows it sliding in from its edge.
#include <string>

#include "game/objects/Sprite.h"

class HudAward : public Sprite {
public:
    // Pays the points at once; an empty text with points above 0 shows the points.
    HudAward(i32 playerIndex, std::string title, std::string text, i32 points, i32 icon);
    ~HudAward() override = default;
    // The display has placed it for this frame.
    void frame() override;

    i32 playerIndex;
    i32 icon;
    i32 slide = 100;
    std::string title;
    std::string text;
    i32 points;
};
