/*
 * Turns key and mouse state into control flags once per frame, after the sprite is drawn, and
 * passes hits on to the owning player's data. The flags are rebuilt from scratch each time, so a
 * press not acted on in its frame is lost.
 */
#include "game/players/ShipControls.h"

#include "core/engine/Qel.h"
#include "game/GameGlobal.h"
#include "game/enemies/base/Enemy.h"
#include "game/players/PlayerData.h"
#include "game/screens/GameContext.h"
#include "media/input/QelInput.h"

namespace {

constexpr u8 DOWN = 0x80;

bool heldNow(const QelInput* input, i32 slot)
{
    return (input->keyState[slot] & DOWN) != 0;
}

// The previous state must be up, or a held key would fire every frame.
bool pressedNow(const QelInput* input, i32 slot)
{
    return heldNow(input, slot) && (input->previousKeyState[slot] & DOWN) == 0;
}

bool buttonPressedNow(const QelInput* input, i32 button)
{
    return (input->mouseState.buttons[button] & DOWN) != 0 && (input->previousMouseState.buttons[button] & DOWN) == 0;
}

PlayerData* ownerOf(i32 playerIndex)
{
    return gameGlobal()->pGameContext->pPlayers[playerIndex];
}

}  // namespace

ShipControls::ShipControls(i32 playerIndex_)
    : Sprite(0.0, 0.0, nullptr), playerIndex(playerIndex_), bMouse(playerIndex_ == 0), shieldFrame(0, 10, 0, 0)
{
}

void ShipControls::frame()
{
    Sprite::frame();
    readInput();
}

void ShipControls::readInput()
{
    const QelInput* input = qel->pQelInput;
    const i32* bindings = gameGlobal()->settings.keyBindings;
    // The two players' slots lie side by side: fire (4) for player 1 is at 4 * 2 + 1 = 9.
    const auto slot = [&](Action action) { return bindings[action * 2 + playerIndex]; };

    bUp = heldNow(input, slot(ACTION_UP));
    bDown = heldNow(input, slot(ACTION_DOWN));
    bLeft = heldNow(input, slot(ACTION_LEFT));
    bRight = heldNow(input, slot(ACTION_RIGHT));
    bFire = pressedNow(input, slot(ACTION_FIRE));
    bAltFire = pressedNow(input, slot(ACTION_ALT_FIRE));
    if (bMouse) {
        // The buttons add to the keys, so either one fires.
        bFire = bFire || buttonPressedNow(input, 0);
        bAltFire = bAltFire || buttonPressedNow(input, 1);
    }
}

void ShipControls::onShot(EnemyShot*)
{
    ownerOf(playerIndex)->shipDestroyed();
}

void ShipControls::onRammed(Enemy* enemy)
{
    // Touching a harmless enemy costs nothing.
    if (!enemy->bHarmless) ownerOf(playerIndex)->shipDestroyed();
}
