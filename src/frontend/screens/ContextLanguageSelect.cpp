#include "frontend/screens/ContextLanguageSelect.h"

#include <cmath>
#include <cstdio>

#include "core/Qel.h"
#include "core/ResourceManager.h"
#include "language/Language.h"
#include "media/QelInput.h"
#include "media/Skin.h"

namespace {

constexpr float FLAG_SPACING = 75.0f;

// Flags from English at the top to Spanish at the bottom, centred on the screen.
float flagY(int language)
{
    return FLAG_SPACING * float(2 - language);
}

Skin* flagSkin(int language)
{
    char key[32];
    std::snprintf(key, sizeof key, "languageFlags:%d", language);
    return static_cast<Skin*>(qel->pResourceManager->find(key, true));
}

}  // namespace

ContextLanguageSelect::ContextLanguageSelect()
{
    bDeleteOnExit = 1;
    bEscapeCloses = 0;
    clearColour = 0xFF000000;
}

int ContextLanguageSelect::flagAt(float x, float y)
{
    for (int language = 0; language < LANGUAGE_MAX; ++language) {
        const Skin* flag = flagSkin(language);
        if (std::fabs(x) < flag->width / 2 && std::fabs(y - flagY(language)) < flag->height / 2) return language;
    }
    return -1;
}

void ContextLanguageSelect::tickContents(double time, double dt)
{
    ContextMenu::tickContents(time, dt);
    if (!qel->pQelInput || !qel->pQelInput->isAnyMouseButtonNew()) return;
    const int language = flagAt(mousePosition.x, mousePosition.y);
    if (language < 0) return;
    qel->defaultLanguage = language;
    bFinished = 1;
}

void ContextLanguageSelect::renderContents()
{
    for (int language = 0; language < LANGUAGE_MAX; ++language)
        Skin::drawAt(flagSkin(language), 0, flagY(language), 0, 0xFFFFFFFF);
    ContextMenu::renderContents();
}
