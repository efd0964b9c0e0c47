/*
 * Draws a text until its countdown runs out.
 */
#include "game/waves/TextMessage.h"

#include "core/engine/Qel.h"
#include "game/resources/ResourceHandle.h"
#include "media/text/FontQuad.h"

TextMessage::TextMessage(ResourceHandle* font, i32 y_) : pFont(font), y(y_) {}

void TextMessage::setText(const std::string& text_, double seconds, i32 blinkPeriod_)
{
    text = text_;
    timeLeft = seconds;
    blinkPeriod = blinkPeriod_;
}

void TextMessage::hide()
{
    timeLeft = 0.0;
}

void TextMessage::frame()
{
    if (timeLeft <= 0.0) return;
    // With a period of 4, frames 0 to 3 show the text and 4 to 7 skip it. Period 0 is tested first
    // to avoid dividing by zero.
    if (blinkPeriod == 0 || (qel->frameCount / blinkPeriod) % 2 == 0) pFont->drawText(320, y, text, FONT_CENTER);
    timeLeft -= qel->timer.frameDuration;
}
