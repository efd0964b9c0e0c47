/*
 * Runs a picture through delay, fade-in, display and fade-out by rewriting its colour's alpha on
 * each tick. When the lifetime is used up it marks itself dead.
 */
#include "frontend/widgets/FadingImage.h"

#include <algorithm>
#include <cmath>

#include "core/engine/Qel.h"
#include "core/app/ResourceManager.h"
#include "media/images/Skin.h"

FadingImage::FadingImage()
{
    setSkinAndTransform(static_cast<Skin*>(qel->pResourceManager->find("logo:0", true)), nullptr, nullptr, nullptr);
}

FadingImage::~FadingImage() = default;

void FadingImage::tick(double time, double dt)
{
    QelBase::tick(time, dt);
    // The tick that ends the wait counts in full: delay 0.1 and dt 0.25 give an age of 0.25.
    if (delay > 0) {
        delay -= dt;
        if (delay > 0) return;
    }
    if (age >= lifetime) {
        bDead = 1;
        return;
    }
    age += dt;
    double opacity = 1;
    if (fadeIn > 0 && age < fadeIn)
        opacity = std::clamp(age / fadeIn, 0.0, 1.0);
    else if (fadeOut > 0 && age > lifetime - fadeOut)
        opacity = std::clamp((lifetime - age) / fadeOut, 0.0, 1.0);
    // Replaces the top byte only; an opacity of 0.5 becomes alpha 127.
    color = (color & 0x00FFFFFF) | UColor(std::trunc(255 * opacity)) << 24;
}

void FadingImage::render()
{
    if (delay > 0) return;
    Renderable::render();
}
