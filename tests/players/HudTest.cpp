// The head-up display's rolling score, its slide, the pop-up column, and what a pop-up pays.
#include <gtest/gtest.h>

#include <vector>

#include "PlayersFixture.h"
#include "core/engine/Qel.h"

namespace {

// The frame duration is fixed so that the tests can count in frames, and it is put back afterwards
// because the loaded game is shared with other tests.
class HudTest : public PlayersTest {
protected:
    void SetUp() override
    {
        PlayersTest::SetUp();
        // A skip in the base class only returns from its own SetUp, so it has to be asked for here
        // before the timer is touched.
        if (IsSkipped()) return;
        savedFrameDuration = qel->timer.frameDuration;
        qel->timer.frameDuration = 0.25;  // four frames to the second
    }
    void TearDown() override
    {
        // TearDown runs after a skipped SetUp too, when there may be no engine whose timer could
        // be restored.
        if (LoadedGame::loaded) qel->timer.frameDuration = savedFrameDuration;
        PlayersTest::TearDown();
    }
    HudAward* pay(i32 index, const char* title, i32 points)
    {
        // Making the award already pays the points; adding it to the display only queues it to be
        // shown.
        auto* award = new HudAward(index, title, "", points, 2);
        hud(index)->addMessage(award);
        return award;
    }
    double savedFrameDuration = 0.0;
};

TEST_F(HudTest, TheScoreRollsUpByHalvesAndAStepOfOneShowsAtOnce)
{
    play(0);
    player(0)->score = 100000;
    std::vector<i32> shown;
    // Each frame goes to the midpoint, rounded down, so the gaps run 50000, 25000, 12500 and so on
    // to 2 and 1. From a gap of 1 the midpoint would stay at 99999 for ever, so that last step is
    // taken whole.
    for (int frame = 0; frame < 18; ++frame) {
        hud(0)->frame();
        shown.push_back(hud(0)->shownScore);
    }
    EXPECT_EQ(shown.front(), 50000);
    EXPECT_EQ(shown[1], 75000);
    EXPECT_EQ(shown[2], 87500);
    EXPECT_EQ(shown[15], 99998);
    EXPECT_EQ(shown[16], 99999);
    EXPECT_EQ(shown[17], 100000) << "in the 18th frame";

    player(0)->score = 100001;
    hud(0)->frame();
    EXPECT_EQ(hud(0)->shownScore, 100001);

    // Large scores meet without overflowing, in either direction.
    EXPECT_EQ(Hud::rolledScore(2000000000, 2147483647), 2073741823);
    // The sum is -1, and its half is cut towards zero. The case above adds up to 4147483647, more
    // than 32 bits with a sign can hold.
    EXPECT_EQ(Hud::rolledScore(2147483647, -2147483647 - 1), 0);
    EXPECT_EQ(Hud::rolledScore(10, 4), 7);
}

TEST_F(HudTest, SlidesInAndOutInAHandfulOfFrames)
{
    play(1);
    Hud* display = hud(1);
    EXPECT_EQ(display->slide, 150);
    display->bRetracted = false;
    // The slide is halved in whole numbers, 75 to 37 for instance, until it is 0.
    std::vector<i32> in;
    for (int frame = 0; frame < 9; ++frame) {
        display->frame();
        in.push_back(display->slide);
    }
    EXPECT_EQ(in, (std::vector<i32>{75, 37, 18, 9, 4, 2, 1, 0, 0}));
    display->bRetracted = true;
    // The way out doubles the slide. It needs a first step from 0 to 1, and 128 doubled is held at
    // 150.
    std::vector<i32> out;
    for (int frame = 0; frame < 10; ++frame) {
        display->frame();
        out.push_back(display->slide);
    }
    EXPECT_EQ(out, (std::vector<i32>{1, 2, 4, 8, 16, 32, 64, 128, 150, 150}));
}

TEST_F(HudTest, ShowsFivePopUpsAndMovesTheColumnUpAsTheOldestGoes)
{
    play(0);
    // With the display fully in, a pop-up's x depends on its own slide alone.
    hud(0)->slide = 0;
    hud(0)->bRetracted = false;
    std::vector<HudAward*> column;
    for (int i = 0; i < 6; ++i) column.push_back(pay(0, "weapon", 1000 * (i + 1)));
    EXPECT_EQ(player(0)->score, 21000) << "paid before they are seen";

    hud(0)->frame();
    // The height is the scroll count, 20 at first, plus 20 and another 20 for each place. The x is
    // 40 less the slide before this frame halves it from 100 to 50.
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(column[k]->y, 20 + 20 + 20 * k) << k;
        EXPECT_EQ(column[k]->x, 40 - 100) << "pushed out by its own slide";
        EXPECT_EQ(column[k]->slide, 50);
    }
    EXPECT_EQ(column[5]->slide, 100) << "the sixth waits unframed";
    hud(0)->frame();
    EXPECT_EQ(column[0]->x, 40 - 50);

    // One second (four frames), then twenty frames of creeping up.
    for (int frame = 3; frame <= 5; ++frame) hud(0)->frame();
    EXPECT_EQ(hud(0)->scrollCount, 19);
    EXPECT_EQ(column[0]->y, 19 + 20);
    // Eighteen more frames bring the scroll count from 19 to 1, so the oldest is still there. The
    // next frame takes it to 0, removes the pop-up and starts again at 20.
    for (int frame = 6; frame <= 23; ++frame) hud(0)->frame();
    EXPECT_EQ(hud(0)->messages.firstChild, column[0]);
    EXPECT_EQ(column[5]->slide, 100);
    hud(0)->frame();
    EXPECT_EQ(hud(0)->messages.firstChild, column[1]) << "the oldest went in the 24th frame";
    EXPECT_EQ(hud(0)->scrollCount, 20);
    EXPECT_EQ(column[5]->slide, 50) << "the sixth came in";
    EXPECT_EQ(column[5]->y, 20 + 20 + 20 * 4);
}

TEST_F(HudTest, ADisplayOfAPlayerWhoHasNotJoinedStaysEmptyAndItsPopUpsWait)
{
    pay(1, "charity", 0);
    // Thirty frames are more than the 24 after which a joined player's oldest pop-up would be
    // gone.
    for (int frame = 0; frame < 30; ++frame) hud(1)->frame();
    EXPECT_EQ(hud(1)->messageTime, 0.0);
    EXPECT_EQ(hud(1)->slide, 150);
    EXPECT_NE(hud(1)->messages.firstChild, nullptr);
}

TEST_F(HudTest, APopUpPaysWhenMadeAndShowsItsPointsOrOnlyItsTitle)
{
    HudAward* charity = pay(0, "charity", 0);
    EXPECT_EQ(charity->text, "");
    EXPECT_EQ(player(0)->score, 0);
    HudAward* teamplay = pay(0, "teamplay", 25000);
    EXPECT_EQ(teamplay->text, "25,000");
    EXPECT_TRUE(teamplay->bScreenFixed);
    EXPECT_EQ(teamplay->pSurface, game()->bmp_HUD->getSurf(2));
    // A given text is shown in place of the points. This award is never added to a display, so the
    // test deletes it itself.
    auto* named = new HudAward(0, "mystery", "secret", 200000, 4);
    EXPECT_EQ(named->text, "secret");
    delete named;

    // The extra life it earns is listed before the pop-up that earned it.
    player(0)->score = 990000;
    // The score passes from 990000 to 1065000, and the extra life adds 50000 more. Its pop-up is
    // queued while the treasure award is being made, before pay() can add that one.
    pay(0, "treasure", 75000);
    EXPECT_EQ(awards(0), (std::vector<std::string>{"charity 0", "teamplay 25000", "extra life! 50000", "treasure 75000"}));
    EXPECT_EQ(player(0)->score, 990000 + 75000 + 50000);
}

}  // namespace
