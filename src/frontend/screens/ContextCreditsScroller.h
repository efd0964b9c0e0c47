#pragma once
// The credit lines rising from the bottom of the screen: each fades in above the bottom edge, out
// below the top edge, and leaves once well past it. A screen object of its own camera, ticked and
// drawn as a child of the credits screen.
#include <string>

#include "core/screens/Context.h"

class ContextCreditsScroller : public Context {
public:
    ContextCreditsScroller();
    ~ContextCreditsScroller() override;
    void tickContents(double time, double dt) override;

    // A line in the large font, centred.
    void addTitle(const std::string& text);
    // A line in the medium font: A centred, or in two columns A and B meeting at the centre.
    void addLine(const std::string& a, const std::string& b);
    // The credits of the current language, title first.
    void addCredits();

    QelBase* pLines;  // its children are the lines
    Vector3 velocity{0, 30, 0};
    float cursorY;
};

// c + (d - c) * (v - a) / (b - a), with the fraction clamped to [0, 1].
float remapClamped(float c, float d, float a, float b, float v);
