/*
 * Lines up one flag widget per language and turns off closing by Escape.
 */
#include "frontend/screens/ContextLanguageSelect.h"

#include "frontend/widgets/LanguageFlag.h"
#include "language/Language.h"

namespace {

constexpr float FLAG_SPACING = 75.0f;

}  // namespace

ContextLanguageSelect::ContextLanguageSelect()
{
    bDeleteOnExit = 1;
    bEscapeCloses = 0;
    clearColour = 0xFF001030;
    for (i32 language = 0; language < LANGUAGE_MAX; ++language) {
        auto* flag = new LanguageFlag(language);
        // Language 0 lands at y 150, language 2 at 0, and later ones below the centre.
        flag->setPosition(0, -FLAG_SPACING * float(language - 2), 0);
        appendChild(flag);
    }
}

ContextLanguageSelect::~ContextLanguageSelect() = default;
