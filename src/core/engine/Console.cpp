/*
 * Reads key presses into a one-line command, runs it on Enter and draws the printed lines above
 * the prompt. Each frame's tick either toggles the console or, while it is open, passes the key
 * state to typing and then to scrolling. Printed lines go to the history and to the log whether or
 * not the console is open. The history index names the bottom line on screen: printing, scrolling
 * and drawing share it, and it is -1 while the history is empty.
 */
#include "core/engine/Console.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>

#include "core/objects/ClassInfo.h"
#include "core/engine/ErrorManager.h"
#include "core/engine/Formatting.h"
#include "core/engine/Logger.h"
#include "core/engine/Qel.h"
#include "media/text/FontGDI.h"
#include "media/graphics/QelGraphics.h"
#include "media/input/QelInput.h"
#include "platform/system/CLocale.h"
#include "platform/input/KeyCodes.h"

QEL_REGISTER_CLASS(Console, QelBase, nullptr);

namespace {

bool isDown(const u8* state, i32 slot) { return (state[slot] & 0x80) != 0; }

}  // namespace

Console::Console() { QEL_LOG("Starting console..."); }

ClassInfo* Console::getClassInfo() { return &classInfo; }

// The grave key must be newly down, so holding the combination toggles once. The toggling frame
// returns before typeKey, which keeps that key press out of the input line.
void Console::tick(double, double)
{
    const QelInput& input = *qel->pQelInput;
    if (isDown(input.keyState, platform::KEY_LEFT_SHIFT) && isDown(input.keyState, platform::KEY_GRAVE) &&
        !isDown(input.previousKeyState, platform::KEY_GRAVE)) {
        bOpen = !bOpen;
        return;
    }
    if (!bOpen) return;
    typeKey();
    scroll();
}

void Console::typeKey()
{
    const QelInput& input = *qel->pQelInput;
    const i32 key = input.getNewKey();
    // Without a new key the character is 0, which matches no branch below and leaves the line as
    // it is.
    const char c = key ? input.keyToChar(key) : 0;
    if (c == 13) {
        const std::string command = inputLine;
        executeCommand(command);
        inputLine.clear();
    } else if (c == 8) {
        if (!inputLine.empty()) inputLine.pop_back();
    } else if (c != 0) {
        inputLine += c;
    }
}

void Console::scroll()
{
    const QelInput& input = *qel->pQelInput;
    // One line per frame while the key is held.
    if (isDown(input.keyState, platform::KEY_PAGE_UP)) {
        if (historyIndex > 0) --historyIndex;
        return;
    }
    // The cast keeps the comparison signed: an empty history gives -1 < -1, which is false, where
    // an unsigned size minus one would wrap to a huge limit.
    if (isDown(input.keyState, platform::KEY_PAGE_DOWN) && historyIndex < static_cast<i32>(history.size()) - 1) ++historyIndex;
}

void Console::render()
{
    if (!bOpen) return;
    i32 y = qel->pQelGraphics->screenHeight - 12;
    // The cursor changes every eighth of a clock unit: 0.30 * 8 truncates to 2, even, so it shows;
    // 0.40 * 8 truncates to 3, so it is hidden.
    const bool bCursor = static_cast<i64>(qel->timer.globalClock * 8) % 2 == 0;
    qel->pFontGDI->drawText(0, y, bCursor ? "> %s_" : "> %s", inputLine.c_str());
    for (i32 i = historyIndex, shown = 0; i >= 0 && shown <= visibleLines; --i, ++shown) {
        y -= 10;
        qel->pFontGDI->drawText(8, y, "%s", history[i].c_str());
    }
}

void Console::print(const char* format, ...)
{
    // Must be taken before the push. A view at the newest line follows the new one, while a view
    // scrolled up stays put; an empty history counts as following (-1 == -1), so the first line
    // moves the index to 0.
    const bool bFollowing = historyIndex == static_cast<i32>(history.size()) - 1;
    va_list args;
    va_start(args, format);
    history.push_back(formatV(format, args));
    va_end(args);
    qel->pLogger->log("> %s", history.back().c_str());
    if (bFollowing) ++historyIndex;
    if (history.size() > MAX_HISTORY) {
        history.erase(history.begin());
        // Dropping the oldest line shifts the rest down by one, so the index moves with them and
        // keeps naming the same text.
        if (historyIndex > 0) --historyIndex;
    }
}

// Words without an argument must match exactly; the others only need their prefix and a readable
// number, so "debug 3x" sets 3. A missing number, or a frame duration that is zero, negative or
// not finite, falls through to the unknown-command line. An empty command does nothing.
void Console::executeCommand(const std::string& command)
{
    const platform::CLocaleScope cLocale;  // "fps 0.02" reads the same under any locale
    const char* text = command.c_str();
    i32 number = 0;
    double seconds = 0.0;
    if (command == "error") {
        QEL_ERROR("Error requested.");
    } else if (std::sscanf(text, "debug %d", &number) == 1) {
        qel->debugLevel = number;
    } else if (std::sscanf(text, "fps %lf", &seconds) == 1 && std::isfinite(seconds) && seconds > 0.0) {
        qel->timer.setFrameDuration(seconds);
    } else if (std::sscanf(text, "fontcache %d", &number) == 1) {
        qel->pQelGraphics->bEnableFontCache = number != 0;
    } else if (std::sscanf(text, "rel %d", &number) == 1) {
        qel->bRelease = number != 0;
    } else if (command == "crash") {
        QEL_ERROR("Crash requested.");
    } else if (!command.empty()) {
        print("Unknown command: %s", text);
    }
}
