#pragma once
// A line of text in a bitmap font that waits, fades in, shows and fades out; its position and
// colour are the renderable's.
#include <string>

#include "media/graphics/Renderable.h"
#include "platform/gfx/Vector3.h"

class FontQuad;

class FadingText : public Renderable {
public:
    static constexpr double FOREVER = 999999;

    FadingText(const Vector3& position, const std::string& text, FontQuad* font, UColor color);
    ~FadingText() override;
    void tick(double time, double dt) override;
    void render() override;

    bool bDieWhenDone = true;
    bool bShadow = true;
    double delay = 0;
    double lifetime = FOREVER;
    double fadeIn = 0;
    double fadeOut = 0;
    int alignment = 5;
    FontQuad* pFont;
    std::string text;
    double age = 0;
};
