/*
 * Sets up a timed screen on black whose two logos have a shorter lifetime than the screen itself.
 * All timing is handed over as fields, so no tick code is needed here.
 */
#include "frontend/screens/ContextIntro.h"

#include "core/engine/Qel.h"
#include "core/app/ResourceManager.h"
#include "frontend/widgets/FadingImage.h"
#include "media/images/Skin.h"

namespace {

constexpr double SCREEN_SECONDS = 3.5;
// One second less than the screen's own lifetime.
constexpr double LOGO_SECONDS = 2.5;
constexpr double LOGO_FADE_IN = 0.25;
constexpr double LOGO_FADE_OUT = 0.5;
constexpr float LOGO_X = 150.0f;

FadingImage* newLogo(const char* skinKey, float x)
{
    auto* logo = new FadingImage;
    const Vector3 at{x, 0, 0};
    // Only the position is given; the two null arguments leave the other parts of the transform
    // out.
    logo->setSkinAndTransform(static_cast<Skin*>(qel->pResourceManager->find(skinKey, true)), &at, nullptr, nullptr);
    logo->lifetime = LOGO_SECONDS;
    logo->fadeIn = LOGO_FADE_IN;
    logo->fadeOut = LOGO_FADE_OUT;
    return logo;
}

}  // namespace

ContextIntro::ContextIntro()
{
    lifetime = SCREEN_SECONDS;
    bDeleteOnExit = 1;
    bAnyKeyCloses = 1;
    bShowPointer = 0;
    clearColour = 0xFF000000;
    appendChild(newLogo("ornavelco:0", -LOGO_X));
    appendChild(newLogo("channelLogo:0", LOGO_X));
}

ContextIntro::~ContextIntro() = default;
