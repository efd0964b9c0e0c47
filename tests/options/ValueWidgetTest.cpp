// The value widgets on a screen of their own in the whole game: what a press writes, where the
// text of a choice comes from, and the flags of a loaded settings block.
#include <gtest/gtest.h>

#include "core/screens/ContextManager.h"
#include "core/app/Global.h"
#include "frontend/widgets/MenuItemCheck.h"
#include "frontend/widgets/MenuItemChoice.h"
#include "frontend/widgets/MenuItemKey.h"
#include "language/Language.h"
#include "OptionsPlayer.h"

namespace {

// Each test runs in a game of its own, with an empty menu screen pushed above the main menu.
// Widgets added to that screen are the only ones on top and so receive the pointer and the keys.
class ValueWidgetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!h.start()) GTEST_SKIP() << "no generated data";
        ASSERT_NE(p.toMainMenu(), nullptr);
        screen = new ContextMenu;
        screen->bDeleteOnExit = 1;
        global->pContextManager->push(screen);
        h.runFrames(1);
    }
    template <class T>
    T* add(T* item)
    {
        screen->appendChild(item);
        return item;
    }

    // Declared before the player that keeps a reference to it, so it is constructed first and
    // destroyed last.
    GameHarness h;
    OptionsPlayer p{h};
    ContextMenu* screen = nullptr;
};

TEST_F(ValueWidgetTest, ACheckBoxTurnsOverOnlyItsOwnByteAndNotWhenDisabled)
{
    // The outer bytes are guards. A write wider than one byte at the middle one would change the
    // 0xAA behind it.
    u8 bytes[3] = {0xAA, 0, 0xAA};
    MenuItemCheck* check = add(new MenuItemCheck(0, 0, 0, "Check", "", &bytes[1]));
    p.clickOn(check);
    EXPECT_EQ(bytes[1], 1);
    p.clickOn(check);
    EXPECT_EQ(bytes[1], 0);
    EXPECT_EQ(bytes[0], 0xAA);
    EXPECT_EQ(bytes[2], 0xAA);
    check->bDisabled = 1;
    p.clickOn(check);
    EXPECT_EQ(bytes[1], 0);
}

TEST_F(ValueWidgetTest, AChoiceShowsOnlyRowsOfItsOwnRunAndAPressClampsTheValue)
{
    i32 value = 0;
    // The value may be 1 to 3, but the run of texts has four rows, starting at the row for 0. A
    // stored 0 can thus be shown although it cannot be chosen.
    MenuItemChoice* choice = add(new MenuItemChoice(0, 0, 0, "Mode", "", &value, 1, 3, ENUMVIDEOMODES0));
    const std::string modes[] = {"320x240", "640x480", "800x600", "1024x768"};
    struct Case {
        i32 stored;
        std::string shown;
    };
    // The text is held to the rows 0 to 3 and not to the choices 1 to 3: 4 shows the last row and
    // -5 the first.
    for (const Case& c : {Case{0, modes[0]}, Case{3, modes[3]}, Case{4, modes[3]}, Case{-5, modes[0]},
                          Case{1000000, modes[3]}}) {
        value = c.stored;
        EXPECT_EQ(choice->valueText(), c.shown) << c.stored;
    }
    value = 9;
    p.clickAt(0, 0);  // the middle: no step, but the bounds hold
    EXPECT_EQ(value, 3);
    value = 0;
    // The left end of a selector 200 wide at x 0. The step from 0 gives -1, which the lower bound
    // raises to 1.
    p.clickAt(-100 + 24, 0);
    EXPECT_EQ(value, 1) << "stepped down and clamped to the lowest choice";
}

TEST_F(ValueWidgetTest, AKeyFieldBindsMouseButtonsAndTakesTheSlotFromEveryOtherEntry)
{
    qel->pQelInput->bMouseSlots = 1;  // the configuration's choice: mouse buttons count as slots
    i32* bindings = global->settings.keyBindings;
    // Two other entries get the same slot beforehand: 9, the second player's fire, and 12, which
    // lies past the twelve entries of the two players. Both must be emptied.
    bindings[12] = SLOT_MOUSE_BUTTON0 + 1;
    bindings[9] = SLOT_MOUSE_BUTTON0 + 1;
    MenuItemKey* key = add(new MenuItemKey(0, 0, 0, "Fire", "", &bindings[8]));
    p.pointAt(0, 0);
    // Tapped directly, because clickAt would press button 0 and bind that instead.
    h.tap(SLOT_MOUSE_BUTTON0 + 1);
    h.runFrames(2);
    EXPECT_EQ(bindings[8], SLOT_MOUSE_BUTTON0 + 1);
    EXPECT_EQ(bindings[9], 0);
    EXPECT_EQ(bindings[12], 0) << "the entry no page shows";
    EXPECT_EQ(key->valueText(), qel->pQelInput->keyNames[SLOT_MOUSE_BUTTON0 + 1]);
}

TEST_F(ValueWidgetTest, LoadedFlagsOutsideZeroAndOneGetTheirDefaults)
{
    SavedSettings& s = global->settings;
    s.bFullScreen = s.bBilinearFilter = s.bInGameMusic = s.bSharedLives = 0;
    s.bVSync = s.bShowFps = 0;
    s.repairLoadedValues();
    EXPECT_EQ(s.bFullScreen + s.bBilinearFilter + s.bInGameMusic + s.bSharedLives + s.bVSync + s.bShowFps, 0)
        << "0 stays";
    // The two groups have different defaults, 1 for these four and 0 for the two below. That 0xFF
    // becomes 0 shows that a bad flag is replaced and not merely turned into 1.
    s.bFullScreen = s.bBilinearFilter = s.bInGameMusic = s.bSharedLives = 2;
    s.bVSync = s.bShowFps = 0xFF;
    s.repairLoadedValues();
    EXPECT_EQ(s.bFullScreen, 1);
    EXPECT_EQ(s.bBilinearFilter, 1);
    EXPECT_EQ(s.bInGameMusic, 1);
    EXPECT_EQ(s.bSharedLives, 1);
    EXPECT_EQ(s.bVSync, 0);
    EXPECT_EQ(s.bShowFps, 0);
}

}  // namespace
