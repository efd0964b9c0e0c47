/*
 * Shows two logos, looked up once in the constructor, 150 units either side of the centre, with a
 * lifetime of 2.5 seconds.
 */
#include "frontend/ContextIntro.h"

#include "core/Qel.h"
#include "core/ResourceManager.h"
#include "media/Skin.h"

namespace {

constexpr double DISPLAY_SECONDS = 2.5;
constexpr float LOGO_X = 150.0f;

Skin* findSkin(const char* key)
{
    return static_cast<Skin*>(qel->pResourceManager->find(key, true));
}

}  // namespace

ContextIntro::ContextIntro()
    : pMakerLogo(findSkin("ornavelco:0")), pChannelLogo(findSkin("channelLogo:0"))
{
    bDeleteOnExit = 1;
    lifetime = DISPLAY_SECONDS;
    clearColour = 0xFF000000;
}

void ContextIntro::renderContents()
{
    // The logos are drawn before the base contents, so those come after them.
    Skin::drawAt(pMakerLogo, -LOGO_X, 0, 0, 0xFFFFFFFF);
    Skin::drawAt(pChannelLogo, LOGO_X, 0, 0, 0xFFFFFFFF);
    ContextMenu::renderContents();
}
