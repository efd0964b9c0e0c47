#include "frontend/ContextDialog.h"

#include "core/Qel.h"
#include "core/ResourceManager.h"
#include "frontend/MenuItemButton.h"
#include "language/Language.h"
#include "media/Sound.h"

ContextDialog::ContextDialog() : firstLabel(qel->pLanguage->getText(OK))
{
    bDeleteOnExit = 1;
}

// The buttons are children and die with the dialog.
ContextDialog::~ContextDialog() = default;

void ContextDialog::onEnter(bool bFirstTime)
{
    if (!bFirstTime) return;
    // The loader registers the sound; a dialog opened before it exists stays silent.
    if (auto* pop = static_cast<Sound*>(qel->pResourceManager->find("pop", false))) pop->playWithFrequency(1.0f);
}

void ContextDialog::answer(i32 result)
{
    if (pResult) *pResult = result;
    bFinished = 1;
}

void ContextDialog::tickContents(double time, double dt)
{
    Context::tickContents(time, dt);
    if (pFirstButton && pFirstButton->wasClicked()) answer(0);
    if (pSecondButton && pSecondButton->wasClicked()) answer(1);
}

void ContextDialog::renderContents()
{
    if (prev && parent) static_cast<Context*>(prev)->renderFrame();
    Context::renderContents();
}

void ContextDialog::layout()
{
    if (pResult) *pResult = -1;
    // The panel, the title and the wrapped text lines are laid out in the medium and large
    // fonts once bitmap fonts exist; the buttons then sit below the text.
    const int labels = int(!firstLabel.empty()) + int(!secondLabel.empty());
    if (labels <= 1) bAnyKeyCloses = 1;
    if (!firstLabel.empty()) {
        pFirstButton = new MenuItemButton(firstLabel);
        appendChild(pFirstButton);
    }
    if (!secondLabel.empty()) {
        pSecondButton = new MenuItemButton(secondLabel);
        appendChild(pSecondButton);
    }
}
