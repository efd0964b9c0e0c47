#pragma once
// One player's fighter in the opening scene, where the players join: it stands showing the
// player's fire key until the player presses it, then the player joins the game, the engine
// starts and a second later the fighter climbs off the top of the screen, which ends the scene.
#include <string>

#include "game/scenes/fighters/CutsceneFighter.h"

class CutsceneFighterOpening : public CutsceneFighter {
public:
    enum State : i32 { WAITING = 1, JOINED = 2, TAKE_OFF = 3 };

    explicit CutsceneFighterOpening(i32 playerIndex);
    ~CutsceneFighterOpening() override = default;
    void frame() override;
    void onStateChanged() override;
    // The climb is over: the fighter has left the screen.
    void onPathEnd() override;

    // The input slot of the player's fire key, and its name in the current language.
    i32 fireSlot() const;
    const std::string& fireKeyName() const;
    // The fire key, or for player 0 the first mouse button, went down in this frame.
    bool pressedFire() const;

    i32 playerIndex;

private:
    void drawKeyHints();
    void leaveClimbSmoke();
};
