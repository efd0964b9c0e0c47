#pragma once
// A player's head-up display on the player's side of the screen: the rolling score, the lives and
// the missiles, two decorations and a column of bonus pop-ups that go one by one. It slides out
// past its edge when retracted and back in when not.
#include "game/objects/GameObject.h"
#include "game/objects/ObjectGroup.h"

class HudAward;
class PlayerData;

class Hud : public GameObject {
public:
    static constexpr i32 SHOWN_AWARDS = 5;
    static constexpr i32 SCROLL_FRAMES = 20;
    static constexpr i32 SLIDE_OUT = 150;

    explicit Hud(i32 playerIndex);
    // The pop-ups still waiting go with the embedded list.
    ~Hud() override = default;
    // Nothing at all for a player who has not joined.
    void frame() override;

    // Appends the pop-up to the end of the column; the display owns it from then on.
    void addMessage(HudAward* award);
    // The next shown score: halfway to the real one, or the real one when a unit away.
    static i32 rolledScore(i32 shown, i32 score);
    // -1 for the left display, +1 for the right.
    i32 side() const { return 2 * playerIndex - 1; }

    i32 playerIndex;
    ObjectGroup messages;  // embedded: its destructor deletes the pop-ups, never destroy
    double messageTime = 0.0;
    i32 scrollCount = SCROLL_FRAMES;
    i32 shownScore = 0;
    i32 slide = SLIDE_OUT;
    bool bRetracted = true;

private:
    void timeAwards();
    // The first five live pop-ups in the column; dead ones are deleted on the way.
    void placeAwards();
    void drawStatus(const PlayerData& player);
    void slideOnce();
};
