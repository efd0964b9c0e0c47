// The options as a player meets them in the whole game: from the main menu to each page, the
// values the widgets write into the settings block, what reaches the engine and when, the next game
// and the next start.
#include <gtest/gtest.h>

#include <set>

#include "core/screens/ContextManager.h"
#include "core/app/Global.h"
#include "frontend/screens/ContextDialog.h"
#include "frontend/screens/ContextLanguageSelect.h"
#include "frontend/screens/ContextOptions.h"
#include "frontend/screens/ContextOptionsControls.h"
#include "frontend/screens/ContextOptionsControls2.h"
#include "frontend/screens/ContextOptionsGameplay.h"
#include "frontend/screens/ContextOptionsGraphics.h"
#include "frontend/screens/ContextOptionsSound.h"
#include "frontend/widgets/FadingText.h"
#include "frontend/widgets/MenuItemButton.h"
#include "frontend/widgets/MenuItemCheck.h"
#include "frontend/widgets/MenuItemChoice.h"
#include "frontend/widgets/MenuItemKey.h"
#include "frontend/widgets/MenuItemSlider.h"
#include "game/GameGlobal.h"
#include "game/players/PlayerData.h"
#include "game/players/PlayerShip.h"
#include "language/Language.h"
#include "media/audio/QelAudio.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/input/KeyCodes.h"
#include "OptionsPlayer.h"

namespace {

using namespace platform;

// The tests count this line in the engine log to learn whether and how often the display was
// reset. The log grows through a whole run, so an unchanged count means no further reset.
constexpr const char* RESET_LINE = "Restarting to apply configuration.";
constexpr const char* WINDOWED = "[QelGraphics]\r\nbFullScreen=No\r\n";
// A selector 200 wide is therefore pressed 76 units from its centre, and one 128 wide 40 units
// from it.
constexpr float END_INSET = 24;  // where a selector's ends answer a press, inside its 200 units

// Captions are looked up by their row, so a widget is found by what the loaded language really
// shows on it.
std::string text(i32 row)
{
    return qel->pLanguage->getText(row);
}

// The main menu's options button, then the page's button on the options menu.
template <class Page>
Page* openPage(OptionsPlayer& p, i32 pageRow)
{
    // toMainMenu also closes any page still open above the main menu, so this helper can be called
    // again in the same run. It gives null as soon as an expected screen does not come to the top.
    ContextMain* menu = p.toMainMenu();
    if (!menu) return nullptr;
    p.clickOn(menu->pOptions);
    if (!p.h.top<ContextOptions>()) return nullptr;
    // The row must be the caption of a button on the options menu, because clickOn reads the
    // position of the item it is given.
    p.clickOn(p.item<MenuItemButton>(text(pageRow)));
    return p.h.top<Page>();
}

// An item's position is its centre. With x at 0 and the default width this gives -100 + 24 = -76.
float leftEnd(const MenuItem* item, float width = 200)
{
    return item->position.x - width / 2 + END_INSET;
}
float rightEnd(const MenuItem* item, float width = 200)
{
    return item->position.x + width / 2 - END_INSET;
}

// The settings file the first run saved, for the second run to load.
std::string savedSettingsOf(GameHarness& h)
{
    // The engine is shut down before the file is read, so this has to be the last thing a test
    // does with its harness.
    h.engine.shutdown();
    return readFile(h.engine.userFolder() / "ZK4.hst");
}

TEST(OptionsFlow, TheDifficultyReachesTheNextGameAndTheNextStart)
{
    // Kept outside the block so that the bytes outlive the first harness, which is destroyed
    // before the second one starts.
    std::string saved;
    {
        GameHarness h;
        if (!h.start()) GTEST_SKIP() << "no generated data";
        OptionsPlayer p(h);
        ContextOptionsGameplay* page = openPage<ContextOptionsGameplay>(p, GAMEPLAY);
        ASSERT_NE(page, nullptr);
        MenuItemChoice* difficulty = p.item<MenuItemChoice>(text(DIFFICULTY));
        ASSERT_NE(difficulty, nullptr);
        EXPECT_EQ(difficulty->valueText(), "rookie player");

        // One press at the right end steps the value up by one, here from 0 to 1. The second press
        // below has nowhere to go, as 1 is the highest difficulty.
        p.clickAt(rightEnd(difficulty), difficulty->position.y);
        EXPECT_EQ(global->settings.difficulty, 1);
        EXPECT_EQ(difficulty->valueText(), "veteran player");
        p.clickAt(rightEnd(difficulty), difficulty->position.y);
        EXPECT_EQ(global->settings.difficulty, 1) << "held at the top of its range";
        // Done by hand and not with clickAt, which runs two frames after the tap: the sounds are
        // those of the last frame only, so they must be read after exactly one.
        p.pointAt(difficulty->position.x, difficulty->position.y);
        h.tap(SLOT_MOUSE_BUTTON0);
        h.runFrames(1);
        EXPECT_EQ(global->settings.difficulty, 1) << "a press in the middle changes nothing";
        EXPECT_EQ(h.soundsOfLastFrame(), std::vector<std::string>{"mouseClick"}) << "but still clicks";
        h.runFrames(1);

        p.tapKey(KEY_ESCAPE);
        ASSERT_NE(h.top<ContextOptions>(), nullptr);
        EXPECT_EQ(h.top<ContextOptions>()->pLanguage, nullptr) << "one language: no language button";
        p.tapKey(KEY_ESCAPE);
        ASSERT_NE(h.top<ContextMain>(), nullptr);
        // The setting is read from the player of a game begun after the change, which shows that
        // the value leaves the settings block.
        h.startGameScreen(1);
        ASSERT_NE(h.player(0), nullptr);
        EXPECT_EQ(h.player(0)->difficulty, 1);
        saved = savedSettingsOf(h);
    }
    GameHarness next;
    // The file has to be in place before start(), which loads it. The first run already proved
    // that the data exists, so a failed start is now an error and no reason to skip.
    writeFile(next.engine.userFolder() / "ZK4.hst", saved);
    ASSERT_TRUE(next.start());
    EXPECT_EQ(global->settings.difficulty, 1);
    next.startGameScreen(1);
    EXPECT_EQ(next.player(0)->difficulty, 1);
}

TEST(OptionsFlow, TheGraphicsPageAppliesOnceOnLeavingAndShowsTheFrameRateAtOnce)
{
    GameHarness h;
    h.engine.writeUserConfiguration(WINDOWED);
    if (!h.start()) GTEST_SKIP() << "no generated data";
    OptionsPlayer p(h);
    // Set after the start and before the page is opened, so that the selector meets a stored 0
    // that lies below its own minimum of 1.
    global->settings.bFullScreen = 0;
    global->settings.videoMode = 0;  // as a debug run may leave it
    auto* page = openPage<ContextOptionsGraphics>(p, GRAPHICS);
    ASSERT_NE(page, nullptr);
    QelGraphics& graphics = *qel->pQelGraphics;
    const i32 widthBefore = graphics.screenWidth;
    MenuItemChoice* mode = p.item<MenuItemChoice>(text(VIDEOMODE));
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(mode->minValue, 1) << "release mode";
    EXPECT_EQ(mode->valueText(), "320x240") << "shown as stored until pressed";
    // The step down from 0 gives -1, which is then raised to the minimum of 1. This selector is
    // 128 wide, hence the explicit width.
    p.clickAt(leftEnd(mode, 128), mode->position.y);
    EXPECT_EQ(global->settings.videoMode, 1) << "a press leaves at least 640x480";
    // From 1 the step up gives 2, the row of 800x600, which is the size the screen must have after
    // leaving.
    p.clickAt(rightEnd(mode, 128), mode->position.y);
    EXPECT_EQ(mode->valueText(), "800x600");

    // Remembered so that the click on the frame rate box can be shown to leave the other two flags
    // of the page alone.
    const u8 vsync = global->settings.bVSync, filter = global->settings.bBilinearFilter;
    MenuItemCheck* fps = p.item<MenuItemCheck>(text(SHOWFPS));
    ASSERT_NE(fps, nullptr);
    p.clickOn(fps);
    EXPECT_EQ(global->settings.bShowFps, 1);
    EXPECT_EQ(global->settings.bVSync, vsync);
    EXPECT_EQ(global->settings.bBilinearFilter, filter);
    EXPECT_EQ(occurrences(h.engine.log(), RESET_LINE), 0u) << "nothing applied while the page is open";
    EXPECT_EQ(graphics.screenWidth, widthBefore);

    p.tapKey(KEY_ESCAPE);
    ASSERT_NE(h.top<ContextOptions>(), nullptr);
    // The reset is looked for only after some more frames have run with the page closed. The count
    // must then be exactly one, although two values were changed.
    h.runFrames(3);
    EXPECT_EQ(occurrences(h.engine.log(), RESET_LINE), 1u);
    EXPECT_EQ(graphics.screenWidth, 800);
    EXPECT_EQ(graphics.screenHeight, 600);

    // The same values again rebuild nothing.
    p.clickOn(p.item<MenuItemButton>(text(GRAPHICS)));
    ASSERT_NE(h.top<ContextOptionsGraphics>(), nullptr);
    // Only the frame rate flag changes on this visit, from 1 back to 0, while the video mode stays
    // at 2. The total in the log therefore stays at the one reset of the first visit.
    p.clickOn(p.item<MenuItemCheck>(text(SHOWFPS)));
    EXPECT_EQ(global->settings.bShowFps, 0);
    p.tapKey(KEY_ESCAPE);
    h.runFrames(3);
    EXPECT_EQ(occurrences(h.engine.log(), RESET_LINE), 1u);
}

TEST(OptionsFlow, EachSliderPressIsHeardAtOnceWithoutRebuildingTheDisplay)
{
    GameHarness h;
    h.engine.writeUserConfiguration(WINDOWED);
    if (!h.start()) GTEST_SKIP() << "no generated data";
    AudioLibrary* library = QelAudio::library();
    if (!library) GTEST_SKIP() << "no audio library";
    OptionsPlayer p(h);
    auto* page = openPage<ContextOptionsSound>(p, SOUND);
    ASSERT_NE(page, nullptr);
    MenuItemSlider* sound = p.item<MenuItemSlider>(text(SOUNDVOLUME));
    MenuItemSlider* music = p.item<MenuItemSlider>(text(MUSICVOLUME));
    ASSERT_TRUE(sound && music);
    const i32 soundBefore = global->settings.soundVolume, musicBefore = global->settings.musicVolume;
    // Maps a volume of 0 to 24 onto the library's 0 to 10000 and cuts off the fraction: 12 gives
    // 5000 and 23 gives 9583. The widths and the order of the conversions matter, since the
    // results are compared exactly.
    const auto heard = [](i32 volume) { return u32(i32(float(double(volume) / 24.0) * 10000.0f)); };

    // Each press at the left end takes one off. The volumes must start high enough for this, the
    // sound at 2 or more and the music at 1 or more, or the lower bound would stop the step.
    p.clickAt(leftEnd(sound), sound->position.y);
    EXPECT_EQ(global->settings.soundVolume, soundBefore - 1);
    EXPECT_EQ(library->getConfig(AUDIO_CONFIG_GVOL_SAMPLE), heard(soundBefore - 1));
    p.clickAt(leftEnd(sound), sound->position.y);
    EXPECT_EQ(library->getConfig(AUDIO_CONFIG_GVOL_SAMPLE), heard(soundBefore - 2));
    p.clickAt(leftEnd(music), music->position.y);
    // The one music slider sets two volumes of the library, that of music and that of streams, so
    // both are checked.
    EXPECT_EQ(library->getConfig(AUDIO_CONFIG_GVOL_MUSIC), heard(musicBefore - 1));
    EXPECT_EQ(library->getConfig(AUDIO_CONFIG_GVOL_STREAM), heard(musicBefore - 1));
    EXPECT_EQ(occurrences(h.engine.log(), RESET_LINE), 0u);
    // No reset may be waiting for a later frame either, which the log alone would not show.
    EXPECT_EQ(qel->bResetPending, 0);

    p.tapKey(KEY_ESCAPE);
    EXPECT_EQ(occurrences(h.engine.log(), RESET_LINE), 0u);
}

TEST(OptionsFlow, AReboundKeyShowsItsNameClearsItsOtherUseSteersTheShipAndStays)
{
    std::string saved;
    i32* bindings = nullptr;
    {
        GameHarness h;
        if (!h.start()) GTEST_SKIP() << "no generated data";
        OptionsPlayer p(h);
        auto* page = openPage<ContextOptionsControls>(p, CONTROLS);
        ASSERT_NE(page, nullptr);
        bindings = global->settings.keyBindings;
        // The bindings go in pairs, one per action: the even entry belongs to the first player and
        // the odd entry after it to the second. Left is the pair 0 and 1.
        ASSERT_EQ(bindings[1], KEY_A) << "the second player's left";
        MenuItemKey* left = p.item<MenuItemKey>(text(CONTROLSLEFT));
        ASSERT_NE(left, nullptr);
        EXPECT_EQ(left->pBinding, &bindings[0]);

        // The field takes a key while the pointer is over it, so the pointer is placed before the
        // key is tapped.
        p.pointAt(left->position.x, left->position.y);
        p.tapKey(KEY_ESCAPE);
        EXPECT_EQ(bindings[0], KEY_LEFT) << "Escape is never bound";
        ASSERT_EQ(h.top<ContextOptions>(), h.findScreen<ContextOptions>()) << "it closed the page";
        page = openPage<ContextOptionsControls>(p, CONTROLS);
        ASSERT_NE(page, nullptr);
        // Escape closed the page, and the field found earlier belonged to it. The field of the
        // newly opened page has to be looked up again.
        left = p.item<MenuItemKey>(text(CONTROLSLEFT));
        p.pointAt(left->position.x, left->position.y);
        // A is the second player's left at this point, so binding it here must also empty entry 1.
        // An entry without a key holds 0.
        p.tapKey(KEY_A);
        EXPECT_EQ(bindings[0], KEY_A);
        EXPECT_EQ(bindings[1], 0) << "taken from the second player";
        EXPECT_EQ(left->valueText(), qel->pQelInput->keyNames[KEY_A]);
        EXPECT_EQ(left->valueText(), text(DIK_A));
        EXPECT_EQ(p.items<FadingText>().back()->text, qel->pQelInput->keyNames[KEY_ESCAPE])
            << "the fixed in-game menu key";
        p.tapKey(KEY_ESCAPE);

        h.startGameScreen(1);
        PlayerData* player = h.player(0);
        ASSERT_NE(player, nullptr);
        player->gotoState(PlayerData::PLAYING, 0.0, true);
        // The ship gets time before its position is taken, because the check of the arrow key
        // below demands exactly the same x.
        h.runFrames(60);
        const double startX = player->pShip->x;
        // The old key is tried first, while the ship is still at startX. Then A must carry it more
        // than 50 units to the left in the same 20 frames.
        h.press(KEY_LEFT);
        h.runFrames(20);
        h.release(KEY_LEFT);
        EXPECT_EQ(player->pShip->x, startX) << "the arrow no longer steers";
        h.press(KEY_A);
        h.runFrames(20);
        h.release(KEY_A);
        EXPECT_LT(player->pShip->x, startX - 50);
        saved = savedSettingsOf(h);
    }
    GameHarness next;
    writeFile(next.engine.userFolder() / "ZK4.hst", saved);
    ASSERT_TRUE(next.start());
    EXPECT_EQ(global->settings.keyBindings[0], KEY_A);
    EXPECT_EQ(global->settings.keyBindings[1], 0);
}

TEST(OptionsFlow, TheSecondPlayersPageEditsItsSixBindings)
{
    GameHarness h;
    if (!h.start()) GTEST_SKIP() << "no generated data";
    OptionsPlayer p(h);
    ASSERT_NE(p.toMainMenu(), nullptr);
    // The page is pushed straight onto the stack and not reached through a button.
    global->pContextManager->push(new ContextOptionsControls2);
    h.runFrames(2);
    ASSERT_NE(h.top<ContextOptionsControls2>(), nullptr);
    const std::vector<MenuItemKey*> keys = p.items<MenuItemKey>();
    ASSERT_EQ(keys.size(), 6u);
    // Up, down, left, right, fire, missile from the top down.
    const i32 newKeys[] = {KEY_I, KEY_K, KEY_J, KEY_L, KEY_U, KEY_O};
    // The second player's odd entries in the order of the fields on the page: up is 5, down 7,
    // left 1, right 3, fire 9 and missile 11.
    const i32 entries[] = {5, 7, 1, 3, 9, 11};
    // A copy taken before any key is bound, to compare the first player's entries with afterwards.
    const std::vector<i32> player1(global->settings.keyBindings, global->settings.keyBindings + 12);
    for (size_t i = 0; i < keys.size(); ++i) {
        p.pointAt(keys[i]->position.x, keys[i]->position.y);
        p.tapKey(newKeys[i]);
    }
    // Checked only after all six keys are bound, because each binding also clears its key from
    // other entries and a late one could spoil an early one.
    for (size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(global->settings.keyBindings[entries[i]], newKeys[i]) << "entry " << entries[i];
        EXPECT_EQ(global->settings.keyBindings[entries[i] - 1], player1[size_t(entries[i] - 1)]) << "first player's";
    }
    p.tapKey(KEY_ESCAPE);
    EXPECT_EQ(h.top<ContextOptionsControls2>(), nullptr);
}

TEST(OptionsFlow, TheLanguageButtonShowsItsNoticeAndTheNextStartAsks)
{
    std::string configuration;
    {
        HeadlessEngine engine;  // several languages
        // With a language already chosen the start does not ask for one, so the loading below can
        // run to its end.
        engine.writeUserConfiguration("[Qel]\r\ndefaultLanguage=0\r\n[QelGraphics]\r\nbFullScreen=No\r\n");
        if (!engine.startGame()) GTEST_SKIP() << "no generated data";
        for (int i = 0; i < 2000 && !gameGlobal()->pResourceRoot; ++i) engine.runFrames(1);
        ASSERT_NE(gameGlobal()->pResourceRoot, nullptr) << "loading asked nothing";
        // The harness's helpers over a second view of the same engine are not needed: drive it here.
        ContextManager& screens = *global->pContextManager;
        ContextMain* menu = nullptr;
        for (BasicLink* n = screens.firstChild; n; n = n->next)
            if (auto* m = dynamic_cast<ContextMain*>(static_cast<Context*>(n))) menu = m;
        ASSERT_NE(menu, nullptr);
        // The contexts after the menu in the list lie above it. Marking them finished lets the
        // menu come to the top.
        for (BasicLink* n = menu->next; n; n = n->next) static_cast<Context*>(n)->bFinished = 1;
        auto* options = new ContextOptions;
        screens.push(options);
        engine.runFrames(3);
        // With several languages the options menu has this button; with a single one the pointer
        // is null.
        ASSERT_NE(options->pLanguage, nullptr);
        options->pLanguage->onClick();
        engine.runFrames(2);
        auto* notice = dynamic_cast<ContextDialog*>(screens.top());
        ASSERT_NE(notice, nullptr);
        EXPECT_EQ(notice->title, "Language");
        // A set of heights counts lines and not texts: two texts at the same y are one line. The
        // font keeps other texts of the dialog out of the count.
        std::set<float> lines;
        for (BasicLink* n = notice->firstChild; n; n = n->next)
            if (auto* t = dynamic_cast<FadingText*>(static_cast<QelBase*>(n)); t && t->pFont == global->fontMedium)
                lines.insert(t->position.y);
        EXPECT_EQ(lines.size(), 2u) << notice->text;
        // The click stores -1, meaning that no language is chosen, but leaves the current language
        // at 0. Only the next start acts on it.
        EXPECT_EQ(qel->defaultLanguage, -1);
        EXPECT_EQ(qel->pLanguage->currentLanguage, 0) << "this run keeps its language";
        engine.shutdown();
        configuration = readFile(engine.userFolder() / "ZK4.cfg");
    }
    // Without this entry the second start would prove nothing, so the test stops here if it is
    // absent.
    ASSERT_NE(configuration.find("defaultLanguage=-1"), std::string::npos);
    HeadlessEngine engine;
    engine.writeUserConfiguration(configuration);
    ASSERT_TRUE(engine.startGame());
    bool asked = false;
    // The question may take some frames to appear. The loop ends at the first frame with the
    // language screen on top and gives up after 2000.
    for (int i = 0; i < 2000 && !asked; ++i) {
        engine.runFrames(1);
        asked = dynamic_cast<ContextLanguageSelect*>(global->pContextManager->top()) != nullptr;
    }
    EXPECT_TRUE(asked);
}

}  // namespace
