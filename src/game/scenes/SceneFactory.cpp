/*
 * Builds cut-scenes on the heap and hands them to the caller: one class per star system, and for
 * the close a plain Cutscene filled here. The game context and both player records must exist
 * before the closing scene is built, as it asks each player whether they joined.
 */
#include "game/scenes/SceneFactory.h"

#include "core/engine/ErrorManager.h"
#include "game/GameGlobal.h"
#include "game/players/PlayerData.h"
#include "game/resources/SurfaceChain.h"
#include "game/scenes/Cutscene.h"
#include "game/scenes/fighters/CutsceneFighterClosing.h"
#include "game/scenes/systems/CutsceneBillboard.h"
#include "game/scenes/systems/CutsceneBurgerJoint.h"
#include "game/scenes/systems/CutsceneCopCar.h"
#include "game/scenes/systems/CutsceneCursing.h"
#include "game/scenes/systems/CutsceneGasPump.h"
#include "game/scenes/systems/CutscenePig.h"
#include "game/scenes/systems/CutsceneSignArrow.h"
#include "game/scenes/systems/CutsceneSignBelt.h"
#include "game/scenes/systems/CutsceneSignSpeedLimit.h"
#include "game/scenes/systems/CutsceneSignStop.h"
#include "game/scenes/systems/CutsceneTrafficLight.h"
#include "game/screens/GameContext.h"

Cutscene* createSystemCutscene(i32 system)
{
    switch (system) {
    case 0: return new CutsceneBurgerJoint();
    case 1: return new CutsceneTrafficLight();
    case 2: return new CutscenePig();
    case 3: return new CutsceneGasPump();
    case 4: return new CutsceneSignArrow();
    case 5: return new CutsceneSignBelt();
    case 6: return new CutsceneSignSpeedLimit();
    case 7: return new CutsceneSignStop();
    case 8: return new CutsceneBillboard();
    case 9: return new CutsceneCopCar();
    case 10: return new CutsceneCursing();
    // An index outside 0 to 10 yields null if the assertion lets the program go on.
    default: QEL_ASSERT(system>=0 && system<=10); return nullptr;
    }
}

Cutscene* createClosingCutscene()
{
    GameGlobal* game = gameGlobal();
    // The base class will do, since this scene scripts nothing in its frame.
    auto* scene = new Cutscene();
    scene->addProp(320.0, 240.0, game->bmp_burgerJoint->getSurf(0));

    // A slot stays null for a player who did not join; the last step needs both filled.
    CutsceneFighterClosing* fighters[GameContext::PLAYER_COUNT] = {};
    // The order matters: player 1 enters last, so only player 0's place can need correcting.
    for (i32 player = 0; player < GameContext::PLAYER_COUNT; ++player) {
        if (!game->pGameContext->pPlayers[player]->hasJoined()) continue;
        fighters[player] = new CutsceneFighterClosing(player);
        scene->appendChild(fighters[player]);
    }
    // Player 1's entry went in after player 0's: above it, it moved player 0's entry down.
    if (fighters[0] && fighters[1]) fighters[0]->onEntryAdded(fighters[1]->place);
    return scene;
}
