/*
 * Fills a table of text pointers at construction, answers lookups in the chosen language and hands
 * key names to the input system. Construction copies pointers, not texts, and chooses no language,
 * so setCurrentLanguage has to run before getText or writeKeyNames. Key-name rows are consecutive
 * while the input slots have gaps; slotOfKeyNameRow maps one to the other.
 */
#include "language/Language.h"

#include "core/engine/Qel.h"
#include "language/TextTableData.h"
#include "media/input/QelInput.h"

namespace {

// DirectInput keyboard codes of the key-name rows DIK_ESCAPE to DIK_MEDIASELECT, in row order.
constexpr u8 keyboardSlots[] = {
    0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F,  // ESC..TAB
    0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18, 0x19, 0x1A, 0x1B, 0x1C, 0x1D,        // Q..LCONTROL
    0x1E, 0x1F, 0x20, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x28, 0x29, 0x2A, 0x2B,        // A..BACKSLASH
    0x2C, 0x2D, 0x2E, 0x2F, 0x30, 0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37, 0x38, 0x39, 0x3A,  // Z..CAPITAL
    0x3B, 0x3C, 0x3D, 0x3E, 0x3F, 0x40, 0x41, 0x42, 0x43, 0x44,                                // F1..F10
    0x45, 0x46, 0x47, 0x48, 0x49, 0x4A, 0x4B, 0x4C, 0x4D, 0x4E, 0x4F, 0x50, 0x51, 0x52, 0x53,  // NUMLOCK..DECIMAL
    0x56, 0x57, 0x58, 0x64, 0x65, 0x66,                                                        // OEM_102..F15
    0x70, 0x73, 0x79, 0x7B, 0x7D, 0x7E, 0x8D,                                                  // KANA..NUMPADEQUALS
    0x90, 0x91, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97, 0x99, 0x9C, 0x9D,                          // PREVTRACK..RCONTROL
    0xA0, 0xA1, 0xA2, 0xA4, 0xAE, 0xB0, 0xB2, 0xB3, 0xB5, 0xB7, 0xB8,                          // MUTE..RMENU
    0xC5, 0xC7, 0xC8, 0xC9, 0xCB, 0xCD, 0xCF, 0xD0, 0xD1, 0xD2, 0xD3,                          // PAUSE..DELETE
    0xDB, 0xDC, 0xDD, 0xDE, 0xDF, 0xE3,                                                        // LWIN..WAKE
    0xE5, 0xE6, 0xE7, 0xE8, 0xE9, 0xEA, 0xEB, 0xEC, 0xED,                                      // WEBSEARCH..MEDIASELECT
};
// The codes are looked up by row minus DIK_ESCAPE, so a keyboard row added without its code would
// shift later names onto the wrong keys. This check stops the build instead.
static_assert(sizeof keyboardSlots == DIK_JOYUP - DIK_ESCAPE, "one keyboard code per keyboard row");

// The slots follow the keyboard's 256: room for 16 directions from 256, 32 buttons from 272, 4
// mouse moves from 304 and 4 mouse buttons from 308, which ends at 312.
constexpr i32 JOYSTICK_DIRECTION_SLOT = 256;
constexpr i32 JOYSTICK_BUTTON_SLOT = 272;
constexpr i32 MOUSE_MOVE_SLOT = 304;
constexpr i32 MOUSE_BUTTON_SLOT = 308;
static_assert(INPUT_SLOT_COUNT == KEY_NAME_SLOTS, "one key name per input slot");

}  // namespace

Language::Language()
{
    // -1 means that no language is chosen yet; getText asserts against it.
    currentLanguage = -1;
    for (auto& language : table)
        for (auto& entry : language) entry = nullptr;
    for (i32 language = 0; language < LANGUAGE_MAX; ++language)
        for (i32 row = 0; row < TEXT_ROW_COUNT; ++row) table[language][row] = textTableData[language][row];
    verifyComplete();
}

void Language::verifyComplete() const
{
    for (i32 language = 0; language < LANGUAGE_MAX; ++language)
        for (i32 row = 0; row < TEXT_ROW_COUNT; ++row)
            if (!table[language][row])
                // Reported as the constructor's failure: the check is a step of building the table.
                qelFatalFormat("Language::Language", __FILE__, __LINE__, "String %d is missing from language %d.", row,
                               language);
}

void Language::setCurrentLanguage(i32 language)
{
    currentLanguage = language;
    QEL_ASSERT(currentLanguage>=0);
    QEL_ASSERT(currentLanguage<LANGUAGE_MAX);
    // Without an input system the language still changes, but this call writes no key names.
    if (qel && qel->pQelInput) writeKeyNames(qel->pQelInput->keyNames);
}

i32 Language::slotOfKeyNameRow(i32 row)
{
    // The tests rely on ascending row order, each one assuming that those before it failed. The
    // row must be at least DIK_ESCAPE, or the array index would be negative. As an example,
    // DIK_JOYBUTTON0 + 2 gives slot 272 + 2 = 274.
    if (row < DIK_JOYUP) return keyboardSlots[row - DIK_ESCAPE];
    if (row < DIK_JOYBUTTON0) return JOYSTICK_DIRECTION_SLOT + (row - DIK_JOYUP);
    if (row < DIK_MOUSEUP) return JOYSTICK_BUTTON_SLOT + (row - DIK_JOYBUTTON0);
    if (row < DIK_MOUSEBUTTON0) return MOUSE_MOVE_SLOT + (row - DIK_MOUSEUP);
    return MOUSE_BUTTON_SLOT + (row - DIK_MOUSEBUTTON0);
}

void Language::writeKeyNames(std::span<std::string, KEY_NAME_SLOTS> keyNames) const
{
    const std::string unknown = getText(DIK_UNKNOWN);
    // Every slot gets a fallback name first, and the loop over the rows then replaces those that
    // have a real one. In the opposite order the fallbacks would wipe out the real names.
    for (i32 slot = 0; slot < KEY_NAME_SLOTS; ++slot) keyNames[slot] = unknown + "-" + std::to_string(slot);
    // No key-name row maps to slot 0, so it stays empty after the loop below.
    keyNames[0].clear();
    for (i32 row = DIK_ESCAPE; row <= DIK_MOUSEBUTTON3; ++row) keyNames[slotOfKeyNameRow(row)] = getText(row);
}
