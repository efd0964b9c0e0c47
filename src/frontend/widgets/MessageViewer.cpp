/*
 * Keeps a bounded queue of wrapped text lines and draws them one after another. Adding a message
 * fills the queue and stamps the time, tick turns the time since then into alpha, and render
 * multiplies that into the colour. Alpha starts at 0, so nothing is drawn before the first tick.
 */
#include "frontend/widgets/MessageViewer.h"

#include <algorithm>
#include <cmath>

#include "core/app/Global.h"
#include "core/engine/Logger.h"
#include "core/engine/Qel.h"
#include "media/text/FontQuad.h"
#include "media/graphics/QelGraphics.h"
#include "media/text/TextLine.h"
#include "media/text/TextWord.h"

// The graphics and the medium font must exist already, as the width and the line step are read
// from them. The step is negative, so each later line goes further down.
MessageViewer::MessageViewer()
    : maxWidth(qel->pQelGraphics->fovWidth - 10),
      lineStep(-float(global->fontMedium->lineHeight)),
      pFont(global->fontMedium)
{
}

MessageViewer::~MessageViewer() = default;

void MessageViewer::addMessage(const std::string& text)
{
    qelLogMethod("MessageViewer::addMessage", "> %s", text.c_str());
    const TextLine wrapped(text, pFont, maxWidth);
    // Each coloured span becomes a line of its own; the colours of the markup are not kept.
    for (BasicLink* line = wrapped.firstChild; line; line = line->next)
        for (BasicLink* span = line->firstChild; span; span = span->next)
            lines.push_back(static_cast<TextWord*>(span)->text);
    while (i32(lines.size()) > maxLines) lines.pop_front();
    // Stamped for an empty text too, which restarts the fade of the lines already there.
    lastMessageTime = qel->timer.globalClock;
}

void MessageViewer::tick(double, double)
{
    if (fadeTime <= 0) {
        alpha = 1;
        return;
    }
    // Fully visible until a second before the end, then fading out linearly during that second.
    const double end = lastMessageTime + fadeTime;
    // With a fadeTime of 5 and a message at 10 the end is 15: alpha is 1 until 14, 0.5 at 14.5 and
    // 0 from 15 on.
    alpha = float(1 - std::clamp(qel->timer.globalClock - (end - 1), 0.0, 1.0));
}

void MessageViewer::render()
{
    if (bHidden || alpha <= 0) return;
    const UColor drawColour = (colour & 0x00FFFFFF) | UColor(std::trunc(float(colour >> 24) * alpha)) << 24;
    float y = position.y;
    // Puts the newest line at position.y: three lines with a step of -20 start 40 higher. With no
    // lines the unsigned subtraction wraps, but the loop then draws nothing.
    if (bAnchorBottom) y = position.y - float(lines.size() - 1) * lineStep;
    for (size_t i = 0; i < lines.size(); ++i) {
        const bool newest = i + 1 == lines.size();
        const UColor lineColour = bDimOlder && !newest ? scaleColor(drawColour, 0.5f) : drawColour;
        pFont->drawAt(position.x, y, position.z, lineColour, alignment, lines[i]);
        y += lineStep;
    }
}

UColor scaleColor(UColor colour, float factor)
{
    const auto scaled = [&](int shift) {
        // The factor must lie between 0 and 1, as a larger one could push a byte past 255 and into
        // its neighbour. A byte of 255 at 0.5 becomes 127.
        return UColor(std::trunc(float((colour >> shift) & 0xFF) * factor)) << shift;
    };
    return (colour & 0xFF000000) | scaled(16) | scaled(8) | scaled(0);
}
