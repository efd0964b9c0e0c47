/*
 * Turns a fire press into a joined player and a departing ship. While WAITING, frame shows the key
 * and polls for it. JOINED is passed through at once: it wakes the engine, moves the player to
 * JOINING and schedules TAKE_OFF, whose entry queues the climb. The end of that climb finishes the
 * scene on top of the context stack. Hint and test share fireSlot, so the key shown is the key
 * polled.
 */
#include "game/scenes/fighters/CutsceneFighterOpening.h"

#include "core/screens/ContextManager.h"
#include "core/engine/Qel.h"
#include "game/GameAngles.h"
#include "game/GameGlobal.h"
#include "game/effects/Smoke.h"
#include "game/players/PlayerData.h"
#include "game/resources/ResourceHandle.h"
#include "game/screens/GameContext.h"
#include "media/text/FontQuad.h"
#include "media/input/QelInput.h"

namespace {

constexpr i32 FIRE_ACTION = 4;
constexpr i32 FIRST_MOUSE_BUTTON_SLOT = 308;
constexpr u8 DOWN = 0x80;
constexpr double TAKE_OFF_DELAY = 1.0;
constexpr double CLIMB_TOP_Y = -100.0;
constexpr double CLIMB_END_TANGENT_Y = -250.0;  // leaves the screen at speed

}  // namespace

CutsceneFighterOpening::CutsceneFighterOpening(i32 playerIndex_) : playerIndex(playerIndex_)
{
    mover.speed = 7.0;
    // Hidden flames neither grow nor draw until the player joins.
    for (EngineFlame& flame : flames) flame.bVisible = false;
    // Unlike startAt, which places the mover only and would let the ship sweep in from elsewhere.
    setPosition(213.0 * playerIndex + 214.0, 300.0);
    gotoState(WAITING, 0.0);
}

i32 CutsceneFighterOpening::fireSlot() const
{
    // Bindings are stored in pairs, one slot per player for each action: fire is entry 8 for
    // player 0 and 9 for player 1.
    return gameGlobal()->settings.keyBindings[FIRE_ACTION * 2 + playerIndex];
}

const std::string& CutsceneFighterOpening::fireKeyName() const
{
    return qel->pQelInput->keyNames[fireSlot()];
}

bool CutsceneFighterOpening::pressedFire() const
{
    const QelInput* input = qel->pQelInput;
    const i32 slot = fireSlot();
    // Needs the key up in the previous state and down in this one, so a key still held from an
    // earlier screen does not join the player.
    if ((input->keyState[slot] & DOWN) && !(input->previousKeyState[slot] & DOWN)) return true;
    return playerIndex == 0 && (input->mouseState.buttons[0] & DOWN) && !(input->previousMouseState.buttons[0] & DOWN);
}

void CutsceneFighterOpening::frame()
{
    CutsceneFighter::frame();
    if (state == WAITING) {
        drawKeyHints();
        if (pressedFire()) gotoState(JOINED, 0.0);
    } else if (state == TAKE_OFF && mover.t < 0.5) {
        leaveClimbSmoke();
    }
}

void CutsceneFighterOpening::drawKeyHints()
{
    ResourceHandle* font = gameGlobal()->fontSmall;
    font->drawText(x, y + 50.0, fireKeyName(), FONT_CENTER);
    if (playerIndex == 0) font->drawText(x, y + 65.0, qel->pQelInput->keyNames[FIRST_MOUSE_BUTTON_SLOT], FONT_CENTER);
}

void CutsceneFighterOpening::leaveClimbSmoke()
{
    // Under everything else of the scene.
    Context* scene = global->pContextManager->top();
    // A new pair is added on each frame this runs, one puff for each side of the ship, which makes
    // a trail.
    scene->prependChild(new Smoke(x - 10.0, y + 10.0, 5, 3.0, angles::HALF_PI, angles::PI));
    scene->prependChild(new Smoke(x + 10.0, y + 10.0, 5, 3.0, angles::HALF_PI, angles::PI));
}

void CutsceneFighterOpening::onStateChanged()
{
    GameGlobal* game = gameGlobal();
    if (state == JOINED) {
        for (EngineFlame& flame : flames) {
            // Shown at power 0 first; full power comes with TAKE_OFF a second later.
            flame.bVisible = true;
            flame.power = 0;
        }
        game->wav_engineStart->play();
        GameContext* running = game->pGameContext;
        // Done at the press rather than at take-off, so a player who fires while the other ship is
        // climbing has still joined when the scene ends.
        running->pPlayers[playerIndex]->gotoState(PlayerData::JOINING, 0.0);
        // Someone plays: the game goes on once the scene is over.
        running->bFinished = 0;
        gotoState(TAKE_OFF, TAKE_OFF_DELAY);
    } else if (state == TAKE_OFF) {
        setFlamePower(EngineFlame::FULL_POWER);
        flyTo(x, CLIMB_TOP_Y, PathMover::UNSET, PathMover::UNSET, 0.0, CLIMB_END_TANGENT_Y);
    }
}

void CutsceneFighterOpening::onPathEnd()
{
    global->pContextManager->top()->bFinished = 1;
}
