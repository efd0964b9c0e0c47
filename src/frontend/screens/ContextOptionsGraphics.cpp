/*
 * Places the items in two columns, one in the middle of each half of the view, and binds each to a
 * field of the global settings block. The items work on those fields while the page is open; the
 * engine is told of them only in onExit.
 */
#include "frontend/screens/ContextOptionsGraphics.h"

#include "core/app/Global.h"
#include "core/engine/Qel.h"
#include "frontend/screens/ContextMenuBackground.h"
#include "frontend/screens/PageParts.h"
#include "frontend/widgets/MenuItemCheck.h"
#include "frontend/widgets/MenuItemChoice.h"
#include "frontend/widgets/MenuPanel.h"
#include "language/Language.h"
#include "media/graphics/QelGraphics.h"

namespace {

constexpr int VIDEO_MODE_WIDTH = 128;
constexpr i32 LAST_VIDEO_MODE = 3;  // 1024x768

}  // namespace

ContextOptionsGraphics::ContextOptionsGraphics()
{
    bDeleteOnExit = 1;
    preObject = global->pMenuBackground;
    const Language& language = *qel->pLanguage;
    SavedSettings& settings = global->settings;
    // A quarter of the view's width, with x = 0 in the middle: a width of 640 gives q = 160, so
    // detail stands at -160 and the panel at 160.
    const float q = float(qel->pQelGraphics->fovWidth / 4);
    auto check = [&](float y, i32 caption, i32 hint, u8* value) {
        appendChild(new MenuItemCheck(q + 25, y, 0, language.getText(caption), language.getText(hint), value));
    };

    appendPageTitle(*this, GRAPHICS);
    auto* detail =
        new MenuItemChoice(-q, 0, 0, language.getText(DETAIL), language.getText(DETAILHINT), &settings.detail, 0, 1,
                           ENUMDETAIL0);
    detail->captionPlace = MenuItem::CAPTION_ABOVE;
    appendChild(detail);
    // The options below are children of the page, not of the panel, so their positions count from
    // the view's centre and each has to add q itself.
    appendChild(new MenuPanel(q, 0, 0, language.getText(ADVANCEDOPTIONS), 320, 300));
    // 320x240 is for debugging only; a stored 0 still shows as such until the item is pressed.
    const i32 firstVideoMode = qel->bRelease ? 1 : 0;
    // Only the lower bound depends on the build: 1 to 3 in a release, 0 to 3 otherwise.
    auto* videoMode = new MenuItemChoice(q + 64, 80, 0, language.getText(VIDEOMODE), language.getText(VIDEOMODEHINT),
                                         &settings.videoMode, firstVideoMode, LAST_VIDEO_MODE, ENUMVIDEOMODES0);
    videoMode->setWidth(VIDEO_MODE_WIDTH);
    appendChild(videoMode);
    check(40, FULLSCREEN, FULLSCREENHINT, &settings.bFullScreen);
    check(0, VSYNC, VSYNCHINT, &settings.bVSync);
    check(-40, BILINEARFILTER, BILINEARFILTERHINT, &settings.bBilinearFilter);
    check(-80, SHOWFPS, SHOWFPSHINT, &settings.bShowFps);
    appendBackButton(*this);
}

// Covered by another screen it applies nothing; popped, it hands every setting to the engine.
void ContextOptionsGraphics::onExit(bool bFinal)
{
    if (bFinal) applySettings();
}
