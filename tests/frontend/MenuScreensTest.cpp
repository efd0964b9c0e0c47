// The front end's screens driven as a player meets them: the language choice, the main menu with
// the name entry and the players screen, the hall of fame, the pause dialog and the credits.
#include <gmock/gmock.h>

#include <cstring>

#include "WidgetFixture.h"
#include "core/engine/Formatting.h"
#include "frontend/screens/ContextCredits.h"
#include "frontend/screens/ContextCreditsScroller.h"
#include "frontend/screens/ContextDialog.h"
#include "frontend/screens/ContextEnterName.h"
#include "frontend/screens/ContextHighscoreOptions.h"
#include "frontend/screens/ContextHighscores.h"
#include "frontend/screens/ContextLanguageSelect.h"
#include "frontend/screens/ContextMain.h"
#include "frontend/screens/ContextPlayers.h"
#include "frontend/screens/PauseDialog.h"
#include "frontend/screens/PlayersPanel.h"
#include "frontend/widgets/FadingText.h"
#include "frontend/widgets/LanguageFlag.h"
#include "frontend/widgets/MenuItemButton.h"
#include "platform/input/KeyCodes.h"
#include "support/FatalErrorCatcher.h"

namespace {

using namespace platform;

// A main menu whose start button is counted.
class CountingMain : public ContextMain {
public:
    // Counts the call in place of starting a game, so the menu stays on top and the test can go on
    // clicking.
    void startGame() override { ++starts; }
    int starts = 0;
};

class MenuScreensTest : public WidgetFixture {
protected:
    void SetUp() override
    {
        WidgetFixture::SetUp();
        // fontTiny shares the fixture's font object, so no second font is made. TearDown takes the
        // pointer out of global again.
        global->fontTiny = font;
        std::vector<SkinPicture> flags;
        // Five flag pictures of 48 rows each, one below the other, so the last ends at row 240 of
        // 256. Their greens run from 0x30 to 0xF0 in steps of 0x30, which keeps them apart and
        // leaves white to the text that the tests count.
        for (int i = 0; i < 5; ++i) flags.push_back({{0, 48 * i, 48 * i + 48, 64}, 0xFF000000u | u32(0x30 * (i + 1)) << 8});
        addTexture("languageFlags", 64, 256, flags);
        // A profile slot is free when its name starts with a zero byte, so clearing the memory
        // frees the whole table, and a menu pushed now has to ask for a name.
        std::memset(global->profileManager.profiles, 0, sizeof global->profileManager.profiles);
        global->profileManager.currentProfile = 0;
        global->settings.keyBindings[8] = KEY_SPACE;
        // The fixture keeps ownership of base and the manager gets only the raw pointer. It lies
        // under the screens of a test, so finding it on top means that they have closed.
        base = std::make_unique<RecordingScreen>(journal, "base");
        manager->push(base.get());
        frame();
    }
    void TearDown() override { global->fontTiny = nullptr; }

    template <class T>
    T* top()
    {
        return dynamic_cast<T*>(manager->top());
    }
    void clickAt(float x, float y, int index = 0)
    {
        // The first frame lets the items see the pointer, and also the release left over from the
        // previous click, before the button goes down. The release at the end again waits for the
        // next frame.
        pointAt(x, y);
        frame();
        button(index, true);
        frame();
        button(index, false);
    }
    void clickOn(const MenuItem* item) { clickAt(item->position.x, item->position.y); }
    // Answers the question on top with its first (YES) or second (NO) button.
    void answer(bool yes)
    {
        // The first frame brings the question to the top, and the last one lets the screen below
        // act on the answer. A failed ASSERT_NE leaves only this helper; the calling test goes on.
        frame();
        auto* dialog = top<ContextDialog>();
        ASSERT_NE(dialog, nullptr);
        clickOn(yes ? dialog->pFirstButton : dialog->pSecondButton);
        frame();
    }
    void typeName(const std::string& letters)
    {
        // Key codes run on along each letter row, so a letter's place in its row is added to the
        // row's first key: 'd' is at 2 in row2 and gives KEY_A + 2. A capital holds Shift and is
        // looked up as its small letter. Characters outside the three rows, digits included, are
        // typed as a blank.
        for (char c : letters) {
            const bool capital = c >= 'A' && c <= 'Z';
            key(KEY_LEFT_SHIFT, capital);
            const char lower = capital ? char(c - 'A' + 'a') : c;
            static const std::string row1 = "qwertyuiop", row2 = "asdfghjkl", row3 = "zxcvbnm";
            u8 code = KEY_SPACE;
            if (row1.find(lower) != std::string::npos) code = u8(KEY_Q + row1.find(lower));
            if (row2.find(lower) != std::string::npos) code = u8(KEY_A + row2.find(lower));
            if (row3.find(lower) != std::string::npos) code = u8(KEY_Z + row3.find(lower));
            tap(code);
        }
        key(KEY_LEFT_SHIFT, false);
    }
    std::vector<std::string> profileNames() const
    {
        std::vector<std::string> names;
        for (const Profile& p : global->profileManager.profiles)
            if (p.name[0]) names.emplace_back(p.name);
        return names;
    }
    void addProfiles(std::initializer_list<const char*> names)
    {
        for (const char* name : names) global->profileManager.addProfile(name);
    }

    std::unique_ptr<RecordingScreen> base;
};

TEST_F(MenuScreensTest, TheLanguageChoiceClosesOnlyOnAFlagAndNamesEachLanguageInItself)
{
    auto* choice = new ContextLanguageSelect;
    manager->push(choice);
    qel->defaultLanguage = -1;
    pointAt(0, 200);
    frame();
    EXPECT_EQ(pixelAt(*drawnScreens(), -300, -200), 0xFF001030u);
    tap(KEY_ESCAPE);
    clickAt(100, 0);     // beside a flag
    clickAt(0, 37.5f);   // between two flags
    frame();
    EXPECT_EQ(manager->top(), choice);
    EXPECT_EQ(qel->defaultLanguage, -1);

    // Over the French flag its name shows in French, whatever language is current.
    pointAt(0, 80);
    frame();
    // The French flag is the second child, and its name is drawn to the right of it, at x 60 to
    // 200. The same strip in the German row, around y 0, has to stay empty, because only the flag
    // under the pointer shows a name.
    auto* french = static_cast<LanguageFlag*>(choice->firstChild->next);
    EXPECT_TRUE(french->bHovered);
    EXPECT_GT(countColour(*drawnScreens(), 0xFFFFFFFF, 60, 60, 200, 95), 0);
    EXPECT_EQ(countColour(*drawnScreens(), 0xFFFFFFFF, 60, -20, 200, 20), 0);

    clickAt(0, 10);  // German
    EXPECT_EQ(qel->defaultLanguage, 2);
    frame();
    EXPECT_EQ(manager->top(), base.get());
}

TEST_F(MenuScreensTest, AFirstStartAsksForANameThatEscapeCannotLeaveAndGreetsInTheLanguage)
{
    language->setCurrentLanguage(2);
    auto* menu = new CountingMain;
    manager->push(menu);
    frame();  // the menu becomes the top and at once asks for a name
    auto* entry = top<ContextEnterName>();
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(global->settings.bNamePrompt, 1);
    tap(KEY_ESCAPE);
    frame();
    EXPECT_EQ(manager->top(), entry);
    EXPECT_TRUE(entry->pOk->bDisabled);
    tap(KEY_RETURN);  // no name yet
    EXPECT_EQ(manager->top(), entry);

    struct Step {
        const char* name;
        std::function<void()> keys;
        std::string typed;
    };
    // The steps share one entry and add to its text, so their order matters: after "A", the keys N
    // and A in one frame are taken in the order of the presses and give "Ana". A press counts even
    // when the key is up again before the frame runs.
    const Step steps[] = {
        {"Shift gives a capital", [&] { typeName("An"); }, "An"},
        {"Shift alone adds nothing", [&] { tap(KEY_LEFT_SHIFT); }, "An"},
        {"Backspace takes the last one", [&] { tap(KEY_BACKSPACE); }, "A"},
        {"two keys in one frame", [&] { key(KEY_N, true); key(KEY_A, true); frame(); key(KEY_N, false); key(KEY_A, false); }, "Ana"},
        {"pressed and let go within a frame", [&] { key(KEY_B, true); key(KEY_B, false); frame(); }, "Anab"},
        {"held keys do not repeat", [&] { key(KEY_E, true); frame(20); key(KEY_E, false); frame(); }, "Anabe"},
        {"Caps Lock changes nothing", [&] { tap(KEY_CAPS_LOCK); tap(KEY_L); }, "Anabel"},
        {"the tilde is refused", [&] { key(KEY_LEFT_SHIFT, true); tap(KEY_GRAVE); key(KEY_LEFT_SHIFT, false); }, "Anabel"},
        {"the grave accent too", [&] { tap(KEY_GRAVE); }, "Anabel"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        s.keys();
        frame();
        EXPECT_EQ(entry->name, s.typed);
    }
    EXPECT_FALSE(entry->pOk->bDisabled);
    const std::string shown = entry->pNameText->text;
    EXPECT_TRUE(shown == "Anabel" || shown == "Anabel_") << shown;
    // The text is centred by its width with the cursor, whether or not the cursor shows at this
    // moment, so the name does not shift when the underscore comes and goes.
    EXPECT_EQ(entry->pNameText->position.x, float(-(font->measureText("Anabel_").width / 2)));

    tap(KEY_RETURN);
    frame();
    EXPECT_EQ(manager->top(), menu);
    EXPECT_EQ(profileNames(), std::vector<std::string>{"Anabel"});
    frame();
    auto* panel = dynamic_cast<PlayersPanel*>(menu->firstChild->next);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->pHelloText->text, "Hallo, Anabel!");
    EXPECT_EQ(global->settings.bNamePrompt, 0);
    // With a name the menu asks no more.
    frame(3);
    EXPECT_EQ(manager->top(), menu);
}

TEST_F(MenuScreensTest, NamesTakeFifteenCharactersAndBackspaceOnNothingIsSilent)
{
    auto* entry = new ContextEnterName;
    manager->push(entry);
    frame();
    const double silent = popSound->lastPlayTime;
    tap(KEY_BACKSPACE);
    frame();
    EXPECT_EQ(popSound->lastPlayTime, silent);
    typeName("abcdefghijklmnop");
    // Sixteen letters were typed; the entry is full at fifteen and drops the p.
    EXPECT_EQ(entry->name, "abcdefghijklmno");
    for (int i = 0; i < 15; ++i) tap(KEY_BACKSPACE);
    typeName("  ");
    EXPECT_EQ(entry->name, "  ");
    clickOn(entry->pOk);  // a name of blanks is a name
    EXPECT_EQ(profileNames(), std::vector<std::string>{"  "});

    int accepted = 0;
    // The whole range of char is tried. The 95 printable ASCII characters, blank included, less
    // the tilde and the grave accent give 93.
    for (int c = 0; c < 256; ++c) accepted += ContextEnterName::isNameCharacter(char(c));
    EXPECT_EQ(accepted, 93);
}

TEST_F(MenuScreensTest, ProfilesAreAddedToTheLimitPickedAndDeletedAfterAQuestion)
{
    addProfiles({"Ann"});
    auto* menu = new CountingMain;
    manager->push(menu);
    frame(2);
    auto* panel = dynamic_cast<PlayersPanel*>(menu->firstChild->next);
    const float greeting = panel->pHelloText->position.y;

    // Through the greeting to the players screen, and Add up to eight profiles.
    for (const char* name : {"Bob", "Cy", "Di", "Ed", "Flo", "Gus", "Hal"}) {
        SCOPED_TRACE(name);
        // The greeting's box reaches from its y to 36 units below, so 10 below lies within it. Ann
        // and the seven names added here make eight, at which point Add is disabled.
        clickAt(0, greeting - 10);
        frame();
        auto* players = top<ContextPlayers>();
        ASSERT_NE(players, nullptr);
        EXPECT_FALSE(players->pAdd->bDisabled);
        clickOn(players->pAdd);
        frame();
        ASSERT_NE(top<ContextEnterName>(), nullptr);
        typeName(name);
        tap(KEY_RETURN);
        frame();
        EXPECT_EQ(manager->top(), menu);  // both screens closed together
    }
    EXPECT_EQ(profileNames().size(), 8u);
    EXPECT_STREQ(global->profileManager.profiles[global->profileManager.currentProfile].name, "Hal");

    clickAt(0, greeting - 10);
    frame();
    auto* players = top<ContextPlayers>();
    ASSERT_NE(players, nullptr);
    frame();
    EXPECT_TRUE(players->pAdd->bDisabled);

    // Rows: row i covers y from 120 - 30 i (outside) up to 150 - 30 i (inside).
    struct Pick {
        float y;
        i32 current;
    };
    // A pick that hits no row keeps the result of the one before, so the order matters. 120 is
    // outside row 0 but is the top of row 1. Row 7 runs from -60 down to 120 - 210 = -90, which is
    // already outside, so the last pick leaves the profile at 7.
    for (const Pick& p : {Pick{150, 0}, Pick{120, 1}, Pick{91, 1}, Pick{-60, 7}, Pick{-90, 7}}) {
        SCOPED_TRACE(p.y);
        clickAt(-150, p.y);
        EXPECT_EQ(global->profileManager.currentProfile, p.current);
    }
    clickAt(150, 140);  // the right edge is outside
    EXPECT_EQ(global->profileManager.currentProfile, 7);

    // Delete the last one, the current: NO keeps it, YES removes it and the first becomes current.
    clickOn(players->pDelete);
    answer(false);
    EXPECT_EQ(profileNames().size(), 8u);
    clickOn(players->pDelete);
    answer(true);
    EXPECT_EQ(profileNames(), (std::vector<std::string>{"Ann", "Bob", "Cy", "Di", "Ed", "Flo", "Gus"}));
    EXPECT_EQ(global->profileManager.currentProfile, 0);
    frame();
    EXPECT_FALSE(players->pAdd->bDisabled);

    // Down to one: Delete is disabled.
    for (int i = 0; i < 6; ++i) {
        // After a delete the first profile is current, so the six rounds remove Ann, Bob, Cy, Di,
        // Ed and Flo in turn and leave Gus.
        clickOn(players->pDelete);
        answer(true);
    }
    frame();
    EXPECT_EQ(profileNames(), std::vector<std::string>{"Gus"});
    EXPECT_TRUE(players->pDelete->bDisabled);

    // Kept in the file for the next start.
    global->profileManager.save();
    // A second manager reads the file as it is constructed, so it shows what save() wrote and not
    // what the first one holds in memory.
    ProfileManager restarted;
    EXPECT_STREQ(restarted.profiles[0].name, "Gus");
    EXPECT_EQ(restarted.countProfiles(), 1);
}

TEST_F(MenuScreensTest, TheGreetingIsHitWithinItsHalfOpenBox)
{
    addProfiles({"Ann"});
    PlayersPanel panel;
    // The box runs from x -100 up to but not including 100, and from yh down to but not including
    // yh - 36. The panel needs no screen here, as isOnGreeting() takes the point as arguments.
    const float yh = panel.pHelloText->position.y;
    struct Case {
        float x, y;
        bool hit;
    };
    const Case cases[] = {{-100, yh, true},  {99.9f, yh - 35.9f, true}, {100, yh, false},
                          {0, yh - 36, false}, {0, yh + 0.1f, false}};
    for (const Case& c : cases) EXPECT_EQ(panel.isOnGreeting(c.x, c.y), c.hit) << c.x << ", " << c.y;
}

TEST_F(MenuScreensTest, TheMainMenuOpensItsScreensStartsAndQuits)
{
    addProfiles({"Ann"});
    auto* menu = new CountingMain;
    manager->push(menu);
    frame(2);
    clickOn(menu->pStartGame);
    EXPECT_EQ(menu->starts, 1);
    clickOn(menu->pHighscores);
    frame();
    ASSERT_NE(top<ContextHighscores>(), nullptr);
    tap(KEY_ESCAPE);
    frame();
    clickOn(menu->pCredits);
    frame();
    ASSERT_NE(top<ContextCredits>(), nullptr);
    tap(KEY_ESCAPE);
    frame();
    EXPECT_EQ(manager->top(), menu);

    // Ctrl+X and Alt+X alone do nothing.
    for (u8 modifier : {KEY_LEFT_CONTROL, KEY_LEFT_ALT}) {
        // The crash request needs both modifiers with X. One is down at a time here, and letting
        // it go at the end keeps the first from counting in the second round.
        key(modifier, true);
        tap(KEY_X);
        key(modifier, false);
    }
    // Escape asks; NO keeps the menu, YES closes it.
    tap(KEY_ESCAPE);
    answer(false);
    EXPECT_EQ(manager->top(), menu);
    tap(KEY_ESCAPE);
    answer(true);
    EXPECT_EQ(manager->top(), base.get());

    auto* again = new CountingMain;
    manager->push(again);
    frame(2);
    FatalErrorCatcher catcher;
    // The keys go down outside the lambda because the error is raised by tickContents(), when the
    // frame runs. Only frame() therefore has to be called through fatalMessageOf.
    key(KEY_LEFT_CONTROL, true);
    key(KEY_LEFT_ALT, true);
    key(KEY_X, true);
    EXPECT_THAT(fatalMessageOf([&] { frame(); }),
                ::testing::HasSubstr("Error: Crash requested.\n Function: ContextMain::tickContents()"));
}

TEST_F(MenuScreensTest, TheHallOfFameBlinksTheNewestRowAndItsResetAsksFirst)
{
    global->settings.resetHighscores();
    // The default table starts at 100000, as the reset below shows, so 1234567 takes place 0.
    // newestHighscore then tells the hall of fame which row blinks.
    const i32 place = global->settings.addHighscore("Ann", 1234567, 12, 0, false);
    ASSERT_EQ(place, 0);
    global->profileManager.newestHighscore = place;
    EXPECT_EQ(ContextHighscores::blinkColourAt(0), 0xFFA0FF40u);
    EXPECT_EQ(ContextHighscores::blinkColourAt(3.14159265358979 / 32), 0xFFC0FF80u);
    EXPECT_EQ(formatThousands(1234567), "1,234,567");

    auto* fame = new ContextHighscores;
    manager->push(fame);
    pointAt(0, -230);  // below the table, inside the window (at its edge the mouse would be let go)
    frame(2);
    const auto first = drawnScreens();
    // The newest row in the blink colour, the others white.
    EXPECT_GT(countColour(*first, fame->blinkColour, -250, 140, 250, 160), 0);
    // Rows stand 30 units apart, so the bands around y 150 and y 120 hold one row each. White in
    // the upper band would mean that the newest row was drawn like the others.
    EXPECT_EQ(countColour(*first, 0xFFFFFFFF, -250, 140, 250, 160), 0);
    EXPECT_GT(countColour(*first, 0xFFFFFFFF, -250, 110, 250, 130), 0);
    const UColor before = fame->blinkColour;
    frame(5);
    EXPECT_NE(fame->blinkColour, before);

    clickOn(fame->pMoreOptions);
    frame();
    auto* options = top<ContextHighscoreOptions>();
    ASSERT_NE(options, nullptr);
    clickOn(options->pResetScores);
    frame();
    const double dialogPop = popSound->lastPlayTime;  // the question's own sound
    auto* question = top<ContextDialog>();
    ASSERT_NE(question, nullptr);
    // Clicked directly and not through answer(), because the sound time has to be read after the
    // question has opened. From then on NO must make no pop and must leave the scores alone.
    clickOn(question->pSecondButton);
    frame();
    EXPECT_EQ(global->settings.highscores[0].score, 1234567);
    EXPECT_EQ(popSound->lastPlayTime, dialogPop);
    clickOn(options->pResetScores);
    answer(true);
    EXPECT_EQ(global->settings.highscores[0].score, 100000);
    EXPECT_EQ(global->settings.highscores[9].score, 10000);
    // The reset also forgets the newest place, which is why no row has the blink colour when the
    // table is drawn again.
    EXPECT_EQ(global->profileManager.newestHighscore, -1);

    tap(KEY_ESCAPE);
    frame();
    EXPECT_EQ(manager->top(), fame);
    frame();
    const auto reset = drawnScreens();
    EXPECT_EQ(countColour(*reset, fame->blinkColour, -250, 140, 250, 160), 0);
}

TEST_F(MenuScreensTest, ThePauseDialogResumesOrQuitsTheGameAfterAQuestion)
{
    struct Case {
        const char* name;
        std::function<void(PauseDialog*)> act;
        bool dialogCloses, gameCloses;
    };
    const Case cases[] = {
        {"escape", [&](PauseDialog*) { tap(KEY_ESCAPE); }, true, false},
        {"pause key", [&](PauseDialog*) { tap(KEY_PAUSE); }, false, false},
        {"resume", [&](PauseDialog* d) { clickOn(d->pResume); }, true, false},
        {"quit, no", [&](PauseDialog* d) { clickOn(d->pQuitGame); answer(false); }, false, false},
        {"quit, yes", [&](PauseDialog* d) { clickOn(d->pQuitGame); answer(true); }, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* game = new RecordingScreen(journal, "game");
        game->bDeleteOnExit = 1;
        manager->push(game);
        frame();
        auto* pause = new PauseDialog;
        manager->push(pause);
        frame();
        // Empties the journal of the pushes and first frames, so that the next take() holds just
        // the three frames run under the dialog.
        journal.take();
        frame(3);
        const Lines lines = journal.take();
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "game ticked"), 0) << "the game stands still";
        c.act(pause);
        frame(2);
        EXPECT_EQ(manager->top() == pause, !c.dialogCloses);
        EXPECT_EQ(manager->top() == base.get(), c.gameCloses);
        // Either screen may have closed by now, so its members are touched only after the manager
        // has named it as the top. The next case needs base on top again.
        if (manager->top() == pause) pause->bFinished = 1;
        frame();
        if (manager->top() == game) game->bFinished = 1;
        frame();
        ASSERT_EQ(manager->top(), base.get());
    }
}

TEST_F(MenuScreensTest, CreditsRiseFadeInAndCloseAfterAMinute)
{
    auto* credits = new ContextCredits;
    manager->push(credits);
    frame();
    ContextCreditsScroller& scroller = *credits->pScroller;
    auto* first = static_cast<FadingText*>(scroller.pLines->firstChild);
    // Two-column lines: the left text ends left of the centre, an empty one leaves the right alone.
    auto* rightOnly = static_cast<FadingText*>(scroller.pLines->firstChild);
    // Nine steps from the first child lead to the tenth text, the right part of a line whose left
    // part is empty. It is looked up this early because lines are taken out of pLines during the
    // run, which would shift the count.
    for (int i = 0; i < 9; ++i) rightOnly = static_cast<FadingText*>(rightOnly->next);
    EXPECT_EQ(rightOnly->position.x, -float(font->measureText("   ").width));
    EXPECT_EQ(rightOnly->alignment, 2);

    struct Moment {
        double time;
        int alpha;
    };
    // 30 units a second from the bottom edge: shows after 40 units, fully after 100.
    for (const Moment& m : {Moment{1.2, 0}, Moment{2.0, 85}, Moment{3.5, 255}}) {
        while (scroller.localTime < m.time - 1e-9) frame();
        // The height is 30 * time: 1.2 s gives 36, below 40, so alpha is 0; 2.0 s gives 60, and
        // (60 - 40) / 60 of 255 is 85; 3.5 s gives 105, past 100, so 255. The 1e-9 keeps rounding
        // in the summed frame times from adding a frame.
        EXPECT_NEAR(int(first->color >> 24), m.alpha, 2) << m.time;
        EXPECT_EQ(first->bInvisible != 0, m.alpha == 0) << m.time;
    }
    while (manager->top() == credits && credits->localTime < 59.9) frame();
    // The loop asks the manager first, so credits is not read once it has closed. By now pLines no
    // longer holds the text that first points to, so first must not be used from here on.
    EXPECT_EQ(manager->top(), credits);
    EXPECT_EQ(scroller.pLines->firstChild, nullptr) << "every line has left";
    // Ten frames of 0.02 s take the time from 59.9 to about 60.1, just past the minute.
    frame(10);
    EXPECT_EQ(manager->top(), base.get());

    auto* closed = new ContextCredits;
    manager->push(closed);
    frame(3);
    tap(KEY_SPACE);  // the fire key
    frame();
    EXPECT_EQ(manager->top(), base.get());
}

}  // namespace
