#include "game/waves/FlowScreens.h"

#include "core/Context.h"
#include "game/screens/GameContext.h"

Context* FlowScreens::systemCutscene(i32)
{
    return nullptr;
}

Context* FlowScreens::travelScreen()
{
    return nullptr;
}

Context* FlowScreens::highscores()
{
    return nullptr;
}

Context* FlowScreens::closingScene(GameContext&)
{
    return nullptr;
}

Context* FlowScreens::pauseDialog()
{
    return nullptr;
}
