#pragma once
// One player's fighter in the closing scene: entering the player's score in the high-score table
// as it is built, it rises from below the screen, lands in the middle with a puff of smoke and
// then shows the player's place in the table and the score.
#include "game/scenes/fighters/CutsceneFighter.h"

class CutsceneFighterClosing : public CutsceneFighter {
public:
    enum State : i32 { RISING = 1, LANDED = 2 };

    explicit CutsceneFighterClosing(i32 playerIndex);
    ~CutsceneFighterClosing() override = default;
    void frame() override;
    // In the middle of the screen: flames out, a puff, and the texts a second later.
    void onPathEnd() override;

    // Another entry went into the table at that place (-1: it did not make it). At or above this
    // fighter's entry it pushes this one down a place, off the table from the last one.
    void onEntryAdded(i32 entryPlace);

    i32 playerIndex;
    i32 place = -1;
    i32 score = 0;  // as entered: the game is over  // 0-9 in the high-score table, -1 when the score did not make it

private:
    void enterHighscore();
    void drawTexts();
};
