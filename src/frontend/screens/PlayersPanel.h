#pragma once
// The main menu's greeting of the current player: a click on it opens the players screen, and a
// current profile without a name opens the name entry.
#include "core/objects/QelBase.h"

class FadingText;

class PlayersPanel : public QelBase {
public:
    PlayersPanel();
    ~PlayersPanel() override;
    void tick(double time, double dt) override;

    // Whether a point of the screen lies on the greeting: 200 units wide and 36 high, hanging from
    // the greeting's line; the left and top edges are inside, the right and bottom ones outside.
    bool isOnGreeting(float x, float y) const;

    FadingText* pHelloText;
};
