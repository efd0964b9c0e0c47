/*
 * Counts down a delay, then ages the text and derives its alpha from the age. Rendering uses the
 * same delay and age to decide whether anything is drawn, so a finished text that is kept alive
 * stays hidden.
 */
#include "frontend/widgets/FadingText.h"

#include <algorithm>
#include <cmath>

#include "media/text/FontQuad.h"

FadingText::FadingText(const Vector3& at, const std::string& text, FontQuad* font, UColor color)
    : pFont(font), text(text)
{
    this->color = color;
    bSkipVisibility = 1;  // a text has no skin to bound it
    setPosition(at.x, at.y, at.z);
}

FadingText::~FadingText() = default;

void FadingText::tick(double, double dt)
{
    if (delay > 0) {
        delay -= dt;
        if (delay > 0) return;
    }
    if (age >= lifetime) {
        if (bDieWhenDone) bDead = 1;
        return;
    }
    // Capped, so the fade-out ends at alpha 0 and not below.
    age = std::min(age + dt, lifetime);
    // Without fades the colour keeps the alpha it was given.
    if (fadeIn == 0 && fadeOut == 0) return;
    double alpha = 255;
    if (age < fadeIn)
        alpha = 255 * age / fadeIn;
    else if (fadeOut > 0 && age > lifetime - fadeOut)
        alpha = 255 * (lifetime - age) / fadeOut;
    color = (color & 0x00FFFFFF) | UColor(std::trunc(alpha)) << 24;
}

void FadingText::render()
{
    if (bInvisible || delay > 0 || age >= lifetime) return;
    if (bShadow) {
        // Black at about a quarter of the text's alpha: 255 gives 64, 128 gives 32.
        const UColor shadow = UColor(64 * (color >> 24) / 255) << 24;
        pFont->drawShadowed(this, alignment, text, 0, -2, 0, shadow);
    } else {
        pFont->draw(this, alignment, text);
    }
}
