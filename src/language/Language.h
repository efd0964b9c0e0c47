#pragma once
// The text table: every on-screen text by row in five languages, and the current language.
#include <span>
#include <string>

#include "core/engine/ErrorManager.h"
#include "core/Types.h"
#include "language/TextRows.h"

constexpr i32 LANGUAGE_MAX = 5;  // English, French, German, Italian, Spanish
// The input slots the key names are written for: keyboard 0-255, joystick 256-303, mouse 304-311.
constexpr i32 KEY_NAME_SLOTS = 312;

class Language {
public:
    Language();
    Language(const Language&) = delete;
    Language& operator=(const Language&) = delete;

    // The row's text in the current language; a language must have been set.
    const char* getText(i32 row) const
    {
        QEL_ASSERT(currentLanguage>=0);
        return table[currentLanguage][row];
    }

    // Makes the language current for the rest of the run and names the input slots in it.
    void setCurrentLanguage(i32 language);
    // Writes the current language's name of every input slot: the key-name rows where a slot has
    // one, "UNKNOWN-<slot>" in the language's words elsewhere, nothing for slot 0.
    void writeKeyNames(std::span<std::string, KEY_NAME_SLOTS> keyNames) const;
    // The input slot that a key-name row (DIK_ESCAPE to DIK_MOUSEBUTTON3) names.
    static i32 slotOfKeyNameRow(i32 row);
    // Every entry must hold a text; a missing one is fatal. Run by the constructor.
    void verifyComplete() const;

    const char* table[LANGUAGE_MAX][TEXT_ROW_COUNT];
    i32 currentLanguage;
};
