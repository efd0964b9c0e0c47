/*
 * Asks for a player name in a panel over the screen below and adds a profile with it. tickContents
 * feeds the typed keys through type, redraws the name with a blinking cursor, and then accepts it
 * on Enter or a press on the OK button. An empty name keeps the button disabled and the screen
 * open.
 */
#include "frontend/screens/ContextEnterName.h"

#include <cmath>

#include "core/app/Global.h"
#include "core/engine/Qel.h"
#include "core/app/ResourceManager.h"
#include "frontend/widgets/FadingText.h"
#include "frontend/widgets/MenuItemButton.h"
#include "frontend/widgets/MenuPanel.h"
#include "language/Language.h"
#include "media/text/FontQuad.h"
#include "media/input/QelInput.h"
#include "media/audio/Sound.h"

namespace {

constexpr char BACKSPACE = 8;
constexpr char ENTER = 13;
constexpr int FROM_ITS_X = 2;  // the font starts the text at its point

Sound* popSound()
{
    return static_cast<Sound*>(qel->pResourceManager->find("pop", true));
}

}  // namespace

ContextEnterName::ContextEnterName()
{
    bDeleteOnExit = 1;
    bEscapeCloses = 0;
    popSound()->play();
    const Language& language = *qel->pLanguage;
    appendChild(new MenuPanel(0, 0, 0, language.getText(ENTERYOURNAME), 512, 256));
    pNameText = new FadingText({0, 50, 0}, "", global->fontLarge, 0xFFFFFFFF);
    pNameText->bShadow = false;
    pNameText->alignment = FROM_ITS_X;
    appendChild(pNameText);
    pOk = new MenuItemButton(0, -80, 0, language.getText(OK), "");
    pOk->setWidth(128);
    appendChild(pOk);
}

ContextEnterName::~ContextEnterName() = default;

bool ContextEnterName::isNameCharacter(char c)
{
    // Accepts space and 0x21 to 0x7D except the backtick, so the tilde and bytes outside ASCII are
    // refused.
    return c == ' ' || (c >= 0x21 && c <= 0x7D && c != 0x60);
}

// Returns true only for Enter. A refused character, or one typed at the maximum length, is dropped
// without a sound.
bool ContextEnterName::type(char c)
{
    if (c == ENTER) return true;
    if (c == BACKSPACE) {
        if (!name.empty()) {
            popSound()->playWithFrequency(2.0f);
            name.pop_back();
        }
    } else if (c != 0 && name.size() < MAX_NAME_LENGTH && isNameCharacter(c)) {
        popSound()->play();
        name += c;
    }
    return false;
}

void ContextEnterName::tickContents(double time, double dt)
{
    ContextMenu::tickContents(time, dt);
    const QelInput& input = *qel->pQelInput;
    // Every key pressed since the last frame, in order; nothing after Enter.
    bool enter = false;
    for (const platform::KeyPress& press : input.typedKeys)
        if ((enter = type(input.keyToChar(press)))) break;

    // The cursor changes every eighth of a second: at 0.3 s, floor(2.4) = 2 is even and shows it.
    const bool cursor = i64(std::floor(8 * localTime)) % 2 == 0;
    // The underscore is measured even while hidden; otherwise the centred name would jump sideways
    // with each blink.
    const i32 width = global->fontLarge->measureText(name + "_").width;
    pNameText->setPosition(float(-(width / 2)), pNameText->position.y, pNameText->position.z);
    pNameText->text = cursor ? name + "_" : name;

    // Set after the typing and before the test below, so Enter on an empty name does nothing,
    // while a name typed and confirmed within one frame is accepted.
    pOk->bDisabled = name.empty();
    if (!pOk->bDisabled && ((pOk->bHovered && input.isAnyMouseButtonNew()) || enter)) {
        global->profileManager.addProfile(name.c_str());
        bFinished = 1;
    }
}

void ContextEnterName::renderContents()
{
    renderScreenBelow();
    ContextMenu::renderContents();
}
