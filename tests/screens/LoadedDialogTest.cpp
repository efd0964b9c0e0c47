// The confirmation dialog over a screen of the loaded game, in the generated fonts.
#include <gtest/gtest.h>

#include <memory>

#include "core/screens/ContextManager.h"
#include "core/app/Global.h"
#include "core/app/Loader.h"
#include "core/engine/Qel.h"
#include "frontend/screens/ContextDialog.h"
#include "frontend/widgets/MenuItemButton.h"
#include "language/Language.h"
#include "media/text/FontQuad.h"
#include "media/images/MemoryImageFile.h"
#include "media/graphics/QelGraphics.h"
#include "media/input/QelInput.h"
#include "platform/input/MouseDevice.h"
#include "support/HeadlessEngine.h"

namespace {

// The loader, or the first screen after it.
bool loading()
{
    return dynamic_cast<Loader*>(global->pContextManager->top()) != nullptr;
}

TEST(LoadedDialog, TheConfirmationShowsItsTextAndAnswersYesInTheGamesFonts)
{
    HeadlessEngine engine;
    engine.writeUserConfiguration("[Qel]\r\ndefaultLanguage=0\r\n[QelGraphics]\r\nbFullScreen=No\r\n");
    if (!engine.startGame()) GTEST_SKIP() << "no generated data";
    for (int budget = 400; budget > 0 && loading(); --budget) engine.runFrames(1);
    ASSERT_FALSE(loading());
    ASSERT_NE(global->fontMedium, nullptr);
    ContextManager& manager = *global->pContextManager;
    Context* below = manager.top();
    ASSERT_NE(below, nullptr);

    i32 answer = 9;
    auto* dialog = new ContextDialog;
    dialog->text = qel->pLanguage->getText(CONFIRM);
    dialog->firstLabel = qel->pLanguage->getText(YES);
    dialog->secondLabel = qel->pLanguage->getText(NO);
    dialog->pResult = &answer;
    dialog->layout();
    manager.push(dialog);
    engine.runFrames(2);
    ASSERT_EQ(manager.top(), dialog);

    // The screen behind is drawn; the panel covers the centre; the "yes" caption is lit.
    std::unique_ptr<MemoryImageFile> shot(qel->pQelGraphics->grabBackBuffer());
    shot->saveBMP(engine.userFolder().string() + "/dialog.bmp");
    ASSERT_EQ(shot->width, 640);
    const Vector3 yes = dialog->pFirstButton->position;
    const i32 captionWidth = global->fontMedium->measureText(dialog->firstLabel).width;
    int lit = 0;
    for (int x = 320 + int(yes.x) - captionWidth / 2; x < 320 + int(yes.x) + captionWidth / 2; ++x)
        if ((shot->pImageData[(240 - int(yes.y)) * 640 + x] & 0xFF) > 0xC0) ++lit;
    EXPECT_GT(lit, 0);

    // Onto the "yes" button from the centre, and a click.
    QelInput& input = *qel->pQelInput;
    input.mousePosition = Vector3(320 + yes.x, 240 + yes.y, 0);
    input.mouseDevice->setButton(0, true);
    engine.runFrames(1);
    input.mouseDevice->setButton(0, false);
    engine.runFrames(1);
    EXPECT_EQ(answer, 0);
    EXPECT_EQ(manager.top(), below);
}

}  // namespace
