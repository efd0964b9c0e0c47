#pragma once
// The game's own start, headless, on the data archive the build generated: the root object mounts
// it, pushes the loader, and the frames run the load steps.
#include <gtest/gtest.h>

#include <string>

#include "core/screens/ContextManager.h"
#include "core/app/Global.h"
#include "core/app/Loader.h"
#include "core/engine/Qel.h"
#include "media/input/QelInput.h"
#include "platform/input/MouseDevice.h"
#include "support/HeadlessEngine.h"

inline const std::string SINGLE_LANGUAGE_CONFIGURATION =
    "[Language]\nbMultilanguage=No\nsingleLanguage=3\n"
    "[Edition]\nbHoliday=No\n"
    "[Graphics]\nditherDepth=16\n"
    "[Input]\nhardwareMouseScaling=1.0\n";

class LoaderFixture : public ::testing::Test {
protected:
    explicit LoaderFixture(const std::string& staticConfiguration = HeadlessEngine::STATIC_CONFIGURATION)
        : engine(staticConfiguration)
    {
    }

    // Windowed 640 by 480, so that one unit of the virtual screen is one pixel. Without generated
    // data the test is skipped: callers return when IsSkipped().
    void startGame(const std::string& extraUserKeys = "")
    {
        engine.writeUserConfiguration("[QelGraphics]\r\nbFullScreen=No\r\n" + extraUserKeys);
        if (!engine.startGame()) GTEST_SKIP() << "no generated data archive";
    }

    ContextManager* manager() const { return global->pContextManager; }
    Context* top() const { return manager()->top(); }
    Loader* loader() const
    {
        for (BasicLink* screen = manager()->firstChild; screen; screen = screen->next)
            if (auto* found = dynamic_cast<Loader*>(static_cast<Context*>(screen))) return found;
        return nullptr;
    }

    // Frames until the loader has run the step (or the frame budget is spent).
    void runUntilStep(int step, int budget = 400)
    {
        while (budget-- > 0 && loader() && loader()->stepCounter < step) engine.runFrames(1);
    }

    void click()
    {
        qel->pQelInput->mouseDevice->setButton(0, true);
        engine.runFrames(1);
        qel->pQelInput->mouseDevice->setButton(0, false);
    }

    HeadlessEngine engine;
};
