/*
 * Stacks the credit lines downwards from the bottom edge of the view and then moves them all by
 * one velocity. The add methods place each line at cursorY and lower it by the line's height, so
 * the order of calls is the order on screen. tickContents moves the lines and derives each one's
 * alpha from its distance to the camera's top and bottom edges.
 */
#include "frontend/screens/ContextCreditsScroller.h"

#include <algorithm>
#include <cmath>

#include "core/objects/ChildIterator.h"
#include "core/app/Global.h"
#include "core/engine/Qel.h"
#include "frontend/widgets/FadingText.h"
#include "language/Language.h"
#include "media/graphics/Camera.h"
#include "media/text/FontQuad.h"
#include "media/graphics/QelGraphics.h"

namespace {

constexpr float LINE_STEP = 1.15f;
constexpr int FROM_ITS_X = 2;
constexpr float FADE_OUT_SPAN = 50, FADE_IN_FROM = 40, FADE_IN_TO = 100, LEAVE_ABOVE = 64;
constexpr const char* COLUMN_GAP = "      ";

FadingText* newLine(float y, const std::string& text, FontQuad* font)
{
    auto* line = new FadingText({0, y, 0}, text, font, 0xFFFFFFFF);
    line->bShadow = false;
    return line;
}

}  // namespace

float remapClamped(float c, float d, float a, float b, float v)
{
    // Also works when a is above b, as both differences change sign together; a and b must differ.
    return c + (d - c) * std::clamp((v - a) / (b - a), 0.0f, 1.0f);
}

ContextCreditsScroller::ContextCreditsScroller()
    : pLines(new QelBase), cursorY(-float(qel->pQelGraphics->fovHeight / 2))
{
    bDeleteOnExit = 1;
    appendChild(pLines);
}

ContextCreditsScroller::~ContextCreditsScroller() = default;

void ContextCreditsScroller::addTitle(const std::string& text)
{
    pLines->appendChild(newLine(cursorY, text, global->fontLarge));
    // A line height of 40 lowers the cursor by 46 units.
    cursorY -= LINE_STEP * float(global->fontLarge->lineHeight);
}

void ContextCreditsScroller::addLine(const std::string& a, const std::string& b)
{
    FontQuad* font = global->fontMedium;
    FadingText* line;
    if (a.empty() && b.empty()) {
        line = newLine(cursorY, "", font);
    } else if (b.empty()) {
        line = newLine(cursorY, a, font);
        line->alignment = FONT_CENTER;
    } else {
        // A ends just left of the centre, B begins just right of it.
        line = newLine(cursorY, a + COLUMN_GAP + b, font);
        // Half of the six-space gap is measured with A, so the middle of the gap falls on x = 0
        // whatever the length of A.
        line->setPosition(-float(font->measureText(a + "   ").width), cursorY, 0);
        line->alignment = FROM_ITS_X;
    }
    pLines->appendChild(line);
    cursorY -= LINE_STEP * float(font->lineHeight);
}

void ContextCreditsScroller::addCredits()
{
    const Language& language = *qel->pLanguage;
    const auto text = [&](i32 row) { return std::string(language.getText(row)); };
    addTitle(text(VORRICKVANTRELS));
    addLine(text(BRELMOOR), "");
    addLine("", "");
    addLine(text(645), "");
    addLine("", "");
    // The single space counts as a second column, so these lines end at the centre like the A
    // column below instead of being centred.
    addLine(text(CREDITS1A1), " ");
    addLine(text(CREDITS1A2), " ");
    addLine(text(CREDITS1A3), text(CREDITS1B));
    addLine(text(CREDITS2A), text(CREDITS2B1));
    addLine("", text(CREDITS2B2));
    addLine("", text(CREDITS2B3));
    addLine(text(CREDITS3A), text(CREDITS3B));
}

void ContextCreditsScroller::tickContents(double time, double dt)
{
    Context::tickContents(time, dt);
    const QelGraphics& graphics = *qel->pQelGraphics;
    // Half the height seen at z = 0: a camera at z -400 with a view of 800 by 600 sees 300 units
    // each way.
    const float halfHeight = -pCamera->position.z * float(graphics.fovHeight) / float(graphics.fovWidth);
    const float top = pCamera->target.y + halfHeight, bottom = pCamera->target.y - halfHeight;
    ChildIterator lines(pLines, 0);
    while (BasicLink* link = lines.next()) {
        auto* line = static_cast<FadingText*>(link);
        line->setPosition(line->position.x + velocity.x * float(dt), line->position.y + velocity.y * float(dt),
                          line->position.z + velocity.z * float(dt));
        const float y = line->position.y;
        float alpha = 255;
        // The fade near the top wins over the one near the bottom. Alpha runs from 255 at 50 units
        // below the top to 0 at the top, so 25 below gives 127.
        if (y > top - FADE_OUT_SPAN)
            alpha = remapClamped(0, 255, top, top - FADE_OUT_SPAN, y);
        else if (y < bottom + FADE_IN_TO)
            alpha = remapClamped(0, 255, bottom + FADE_IN_FROM, bottom + FADE_IN_TO, y);
        const UColor a = UColor(std::trunc(alpha));
        // Only the alpha byte is replaced; the line keeps its colour.
        line->color = (line->color & 0x00FFFFFF) | a << 24;
        line->bInvisible = a == 0;
        // The line is only marked here, not unlinked, while the iterator is still walking the
        // list.
        if (y > top + LEAVE_ABOVE) line->bDead = 1;
    }
}
