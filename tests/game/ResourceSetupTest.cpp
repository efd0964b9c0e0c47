// The game's resource set-up on the real data, and the order in which the root object goes.
#include <gtest/gtest.h>

#include <vector>

#include "GameFixture.h"
#include "core/objects/ChildIterator.h"
#include "game/resources/ResourceHandle.h"
#include "game/resources/Surface.h"
#include "game/resources/SurfaceChain.h"
#include "game/screens/ContextMainGame.h"
#include "game/screens/GameContext.h"
#include "game/screens/TitleScreen.h"
#include "media/text/FontQuad.h"

namespace {

using ResourceSetup = GameTest;

TEST_F(ResourceSetup, WrapsEveryAssetUnderOneRootAndPushesTheMenuAndTitle)
{
    int children = 0;
    // Counts the root's direct children only. The total is 3 + 19 + 51 + 36, so adding or removing
    // an asset means changing this number.
    for (BasicLink* child = game()->pResourceRoot->firstChild; child; child = child->next) ++children;
    EXPECT_EQ(children, 109) << "3 fonts, 19 images, 51 animations, 36 sounds";

    // The game's handle hides a base member of the same name, so the qualified name is needed to
    // reach the font itself. The handle must point at that very object.
    EXPECT_EQ(game()->fontLarge->pResource, game()->Global::fontLarge);
    EXPECT_EQ(game()->fontSmall->pResource, game()->Global::fontSmall);
    EXPECT_EQ(game()->wav_win->parent, game()->pResourceRoot);
    EXPECT_EQ(game()->bmp_sparc->count, 128);
    EXPECT_EQ(game()->bmp_smoke->count, 20);

    // The intro screens lie above the title, the title above the menu.
    std::vector<Context*> screens;
    // The list runs from the bottom of the stack to the top, so a higher index means a screen
    // lying further up.
    for (BasicLink* screen = stack()->firstChild; screen; screen = screen->next)
        screens.push_back(static_cast<Context*>(screen));
    int menu = -1, title = -1;
    for (int i = 0; i < int(screens.size()); ++i) {
        if (dynamic_cast<ContextMainGame*>(screens[size_t(i)])) menu = i;
        if (dynamic_cast<TitleScreen*>(screens[size_t(i)])) title = i;
    }
    // Without this check a missing menu would leave -1, and a title at index 0 would then pass the
    // comparison below.
    ASSERT_GE(menu, 0);
    EXPECT_EQ(title, menu + 1);
}

TEST_F(ResourceSetup, AppliesTheLinksHoldsAlignmentsAndRadii)
{
    GameGlobal* g = game();
    EXPECT_EQ(g->bmp_sky->hotspotX, 0);
    EXPECT_EQ(g->bmp_sky->hotspotY, 0);
    // A hotspot as large as the width puts the picture's right edge at its drawing position.
    EXPECT_EQ(g->bmp_endingEarthPan->hotspotX, g->bmp_endingEarthPan->width);
    EXPECT_DOUBLE_EQ(g->bmp_egg96->radiusScale, 0.75);
    EXPECT_DOUBLE_EQ(g->vorrickChain(7)->getSurf(0)->radiusScale, 0.75);
    EXPECT_DOUBLE_EQ(g->fighterChain(1)->getSurf(0)->radiusScale, 0.5);
    // The numbered lookup must return the same chain object as the named member, not a copy.
    EXPECT_EQ(g->giftboxChain(2), g->bmp_giftbox_2);

    SurfaceChain* burger = g->bmp_burgerJoint;
    EXPECT_EQ(burger->getSurf(burger->count - 1)->pNext, burger->getSurf(0)) << "loops";
    EXPECT_EQ(burger->getSurf(0)->frameHold, 25);

    // The whole egg stays; the splash plays once and holds its last picture for 50 frames.
    SurfaceChain* egg = g->bmp_egg;
    ASSERT_GE(egg->count, 2);
    EXPECT_EQ(egg->getSurf(0)->pNext, egg->getSurf(0));
    // With exactly two pictures, picture 1 is also the last one and ends the chain, hence the
    // choice of null. With more, each leads on to the next until the last.
    EXPECT_EQ(egg->getSurf(1)->pNext, egg->count > 2 ? egg->getSurf(2) : nullptr);
    EXPECT_EQ(egg->getSurf(egg->count - 1)->pNext, nullptr);
    EXPECT_EQ(egg->getSurf(egg->count - 1)->frameHold, 50);

    EXPECT_EQ(g->bmp_smoke->getSurf(19)->pNext, nullptr);
    EXPECT_EQ(g->bmp_cutscene_copcar->getSurf(0)->frameHold, 2);
    if (g->bmp_cutscene_copcar->count > 1) {
        EXPECT_EQ(g->bmp_cutscene_copcar->getSurf(1)->frameHold, 1);
    }
    EXPECT_EQ(g->bmp_laser->getSurf(0)->hotspotY, 0);
    // An animation without settings keeps each image on itself.
    EXPECT_EQ(g->bmp_feather->getSurf(3)->pNext, g->bmp_feather->getSurf(3));
}

// Records, when deleted, what of the root object still stands.
struct ShutdownOrder {
    bool gameDeleted = false, gameDeletedWithStackAndResources = false;
    int gameDeletions = 0;
    bool resourcesDeletedAfterGame = false, resourcesDeletedBeforeStack = false;
};

class ObservedGame : public GameContext {
public:
    explicit ObservedGame(ShutdownOrder& order) : order(order) {}
    ~ObservedGame() override
    {
        ++order.gameDeletions;
        order.gameDeleted = true;
        // Taken inside the destructor, because after the shutdown there is nothing left to ask.
        // Both pointers being set means that the stack and the resources had not been given up
        // yet.
        order.gameDeletedWithStackAndResources = gameGlobal()->pContextManager && gameGlobal()->pResourceRoot;
    }
    ShutdownOrder& order;
};

class ResourceProbe : public QelBase {
public:
    explicit ResourceProbe(ShutdownOrder& order) : order(order) {}
    ~ResourceProbe() override
    {
        // Needs the game's destructor to have run and the global pointer to be cleared as well, so
        // that resources going down cannot find a stale running game.
        order.resourcesDeletedAfterGame = order.gameDeleted && !gameGlobal()->pGameContext;
        order.resourcesDeletedBeforeStack = gameGlobal()->pContextManager != nullptr;
    }
    ShutdownOrder& order;
};

TEST_F(ResourceSetup, ShutdownDeletesTheRunningGameOnceThenTheResourcesThenTheRest)
{
    ShutdownOrder order;
    // Hung under the resource root so that it is deleted along with the real resources and marks
    // that moment. The order record is a local of the test and outlives both observers.
    game()->pResourceRoot->appendChild(new ResourceProbe(order));
    auto* running = new ObservedGame(order);
    running->start();
    running->bFinished = 0;  // as when a player joins
    runFrames(2);
    // Without a running game at this point, the single deletion counted below would say nothing
    // about the shutdown.
    ASSERT_NE(game()->pGameContext, nullptr) << "a started game stays until it is popped";

    // From here on the test reads only its own record and no longer touches the global game.
    LoadedGame::unload();

    EXPECT_EQ(order.gameDeletions, 1);
    EXPECT_TRUE(order.gameDeletedWithStackAndResources);
    EXPECT_TRUE(order.resourcesDeletedAfterGame);
    EXPECT_TRUE(order.resourcesDeletedBeforeStack);
}

}  // namespace
