/*
 * Typed keys pass through type(), which edits the text member; tick() then copies that string into
 * the owner's buffer. After construction the buffer is only written, so a change its owner makes
 * there is overwritten on the next tick with the mouse over the field. renderValue() draws from
 * the string and the cursor flag that tick() leaves.
 */
#include "frontend/widgets/TextEditBox.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/engine/Qel.h"
#include "media/text/FontQuad.h"
#include "media/input/QelInput.h"

namespace {

constexpr char BACKSPACE = 8;

}  // namespace

// strnlen stops at maxLength, so a buffer without a terminating zero is not read beyond that. A
// negative maxLength counts as 0 and gives an empty field.
TextEditBox::TextEditBox(float x, float y, float z, const std::string& caption, const std::string& hint,
                         char* buffer, i32 maxLength)
    : MenuItem(x, y, z, caption, hint),
      allowedChars(defaultAllowedChars()),
      text(buffer, strnlen(buffer, size_t(std::max(maxLength, 0)))),
      maxLength(std::max(maxLength, 0)),
      pBuffer(buffer)
{
}

TextEditBox::~TextEditBox() = default;

std::string TextEditBox::defaultAllowedChars()
{
    std::string chars = " ";
    for (char c = '!'; c <= '}'; ++c)
        if (c != '`') chars += c;
    return chars;
}

void TextEditBox::tick(double time, double dt)
{
    MenuItem::tick(time, dt);
    if (bDisabled || !bHovered) {
        bCursorOn = 0;
        return;
    }
    // Every key typed since the last frame, in order.
    const QelInput& input = *qel->pQelInput;
    for (const platform::KeyPress& press : input.typedKeys) type(input.keyToChar(press));
    // The text never exceeds maxLength, so the buffer's maxLength + 1 bytes hold it.
    std::memcpy(pBuffer, text.c_str(), text.size() + 1);
    // The cursor flips every eighth of a time unit: at 0.30 the product 2.4 truncates to 2 and it
    // shows, at 0.40 it truncates to 3 and it hides.
    bCursorOn = i64(std::trunc(8 * time)) % 2 == 0;
}

void TextEditBox::type(char c)
{
    if (c == 0) return;
    if (c == BACKSPACE) {
        if (!text.empty()) text.pop_back();
        return;
    }
    if (i32(text.size()) < maxLength && allowedChars.find(c) != std::string::npos) text += c;
    onTyped();
}

void TextEditBox::onTyped()
{
}

void TextEditBox::renderValue(float x, float y, float z)
{
    // Measured with the cursor even while it is hidden; otherwise the text would shift sideways at
    // each blink.
    const i32 width = pFont->measureText(text + "_").width;
    const Vector3 at{x - float(width / 2), y, z};
    Renderable point;
    point.bSkipVisibility = 1;
    point.color = currentColour;
    point.setSkinAndTransform(nullptr, &at, &rotation, &scale);
    pFont->draw(&point, FONT_MIDDLE, bCursorOn ? text + "_" : text);
}
