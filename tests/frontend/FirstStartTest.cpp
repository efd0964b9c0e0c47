// A first start and the start after it with the game's data: the language choice, the intro, the
// main menu with the name entry, and neither question again at the next start. The game's root
// object pushes its main menu below the intro; the test puts the front end's there in its place.
#include <gtest/gtest.h>

#include "core/screens/ContextManager.h"
#include "core/app/Global.h"
#include "core/app/Loader.h"
#include "core/engine/Qel.h"
#include "frontend/screens/ContextEnterName.h"
#include "frontend/screens/ContextIntro.h"
#include "frontend/screens/ContextLanguageSelect.h"
#include "frontend/screens/ContextMain.h"
#include "frontend/screens/PlayersPanel.h"
#include "frontend/widgets/FadingText.h"
#include "game/screens/TitleScreen.h"
#include "language/Language.h"
#include "media/input/QelInput.h"
#include "platform/input/KeyCodes.h"
#include "platform/input/KeyboardDevice.h"
#include "platform/input/MouseDevice.h"
#include "support/HeadlessEngine.h"

namespace {

using namespace platform;

// Acts as the player: frames, key taps and clicks through the input layer.
struct Player {
    explicit Player(HeadlessEngine& engine) : engine(engine) {}
    ContextManager& screens() const { return *global->pContextManager; }
    template <class T>
    T* top() const
    {
        return dynamic_cast<T*>(screens().top());
    }
    // Frames until the condition holds; false when it never did.
    template <class F>
    bool runUntil(F done, int budget = 600)
    {
        for (; budget > 0; --budget) {
            if (done()) return true;
            engine.runFrames(1);
        }
        return done();
    }
    void tap(u8 code)
    {
        qel->pQelInput->keyboardDevice->setKey(code, true);
        engine.runFrames(1);
        qel->pQelInput->keyboardDevice->setKey(code, false);
        engine.runFrames(1);
    }
    void click()
    {
        qel->pQelInput->mouseDevice->setButton(0, true);
        engine.runFrames(1);
        qel->pQelInput->mouseDevice->setButton(0, false);
        engine.runFrames(1);
    }
    // Once loading is done: the main menu goes below the intro, as the game's set-up puts it.
    ContextMain* putMainMenuBelowTheIntro()
    {
        // The game's own main menu when its set-up made one; the title sequence above it is left
        // out, so that the menu comes right after the intro.
        for (BasicLink* screen = screens().firstChild; screen; screen = screen->next) {
            if (auto* title = dynamic_cast<TitleScreen*>(static_cast<Context*>(screen))) {
                screens().unlinkChild(title);
                delete title;
                break;
            }
        }
        for (BasicLink* screen = screens().firstChild; screen; screen = screen->next)
            if (auto* menu = dynamic_cast<ContextMain*>(static_cast<Context*>(screen))) return menu;
        std::vector<Context*> above;
        while (!dynamic_cast<Loader*>(screens().top())) {
            above.insert(above.begin(), screens().top());
            screens().unlinkChild(screens().top());
        }
        auto* menu = new ContextMain;
        screens().push(menu);
        for (Context* screen : above) screens().appendChild(screen);
        return menu;
    }
    std::string greeting(ContextMain* menu) const
    {
        for (BasicLink* n = menu->firstChild; n; n = n->next)
            if (auto* panel = dynamic_cast<PlayersPanel*>(static_cast<QelBase*>(n))) return panel->pHelloText->text;
        return "";
    }

    HeadlessEngine& engine;
};

TEST(FirstStart, AsksForTheLanguageAndANameOnceAndGreetsInThatLanguage)
{
    std::string configuration, profiles;
    {
        HeadlessEngine engine;
        engine.writeUserConfiguration("[QelGraphics]\r\nbFullScreen=No\r\n");
        if (!engine.startGame()) GTEST_SKIP() << "no generated data";
        Player run(engine);
        ASSERT_TRUE(run.runUntil([&] { return run.top<ContextLanguageSelect>() != nullptr; }));
        run.tap(KEY_ESCAPE);
        ASSERT_NE(run.top<ContextLanguageSelect>(), nullptr) << "Escape does nothing here";
        run.click();  // the pointer starts on the middle flag: German
        ASSERT_TRUE(run.runUntil([&] { return !dynamic_cast<Loader*>(run.screens().top()); }));
        EXPECT_EQ(qel->pLanguage->currentLanguage, 2);
        ContextMain* menu = run.putMainMenuBelowTheIntro();
        ASSERT_TRUE(run.runUntil([&] { return run.top<ContextIntro>() != nullptr; }));
        run.tap(KEY_SPACE);  // the first player's fire key closes the intro

        // The main menu asks for a name at once.
        ASSERT_TRUE(run.runUntil([&] { return run.top<ContextEnterName>() != nullptr; }, 5));
        run.tap(KEY_ESCAPE);
        ASSERT_NE(run.top<ContextEnterName>(), nullptr);
        qel->pQelInput->keyboardDevice->setKey(KEY_LEFT_SHIFT, true);
        run.tap(KEY_Z);
        qel->pQelInput->keyboardDevice->setKey(KEY_LEFT_SHIFT, false);
        run.tap(KEY_O);
        run.tap(KEY_E);
        run.tap(KEY_RETURN);
        ASSERT_TRUE(run.runUntil([&] { return run.screens().top() == menu; }, 5));
        engine.runFrames(1);
        EXPECT_EQ(run.greeting(menu), "Hallo, Zoe!");
        engine.shutdown();
        configuration = readWholeFile((engine.userFolder() / "ZK4.cfg").string());
        profiles = readWholeFile((engine.userFolder() / "ZK4.pro").string());
    }
    ASSERT_NE(configuration.find("defaultLanguage=2"), std::string::npos);
    ASSERT_FALSE(profiles.empty());

    HeadlessEngine engine;
    engine.writeUserConfiguration(configuration);
    writeWholeFile((engine.userFolder() / "ZK4.pro").string(), profiles);
    ASSERT_TRUE(engine.startGame());
    Player run(engine);
    ASSERT_TRUE(run.runUntil([&] { return !dynamic_cast<Loader*>(run.screens().top()); }));
    EXPECT_EQ(qel->pLanguage->currentLanguage, 2);
    ContextMain* menu = run.putMainMenuBelowTheIntro();
    ASSERT_TRUE(run.runUntil([&] { return run.screens().top() == menu; }));
    engine.runFrames(3);
    EXPECT_EQ(run.screens().top(), menu) << "no name entry";
    EXPECT_EQ(run.greeting(menu), "Hallo, Zoe!");
}

}  // namespace
