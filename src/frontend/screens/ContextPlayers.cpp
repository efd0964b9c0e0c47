/*
 * Shows and edits the profile manager's list without keeping a copy, so an added or deleted
 * profile appears at the next draw. A tick sets which buttons are usable, runs the children, acts
 * on a button click and last looks for a mouse press on a row. Drawing and hit test both place
 * rows with rowBottom and so must change together.
 */
#include "frontend/screens/ContextPlayers.h"

#include "core/screens/ContextManager.h"
#include "core/app/Global.h"
#include "core/engine/Qel.h"
#include "core/app/ResourceManager.h"
#include "frontend/screens/ContextEnterName.h"
#include "frontend/widgets/MenuItemBack.h"
#include "frontend/widgets/MenuItemButton.h"
#include "frontend/widgets/MenuPanel.h"
#include "language/Language.h"
#include "media/text/FontQuad.h"
#include "media/input/QelInput.h"
#include "media/audio/Sound.h"

namespace {

constexpr char CHECK_MARK[] = "\x01";

// Returns the button it was given, so a new button can be sized inside the appendChild call.
MenuItemButton* sized(MenuItemButton* button)
{
    button->setWidth(128);
    return button;
}

}  // namespace

ContextPlayers::ContextPlayers()
{
    bDeleteOnExit = 1;
    static_cast<Sound*>(qel->pResourceManager->find("pop", true))->play();
    const Language& language = *qel->pLanguage;
    appendChild(new MenuPanel(0, 0, 0, language.getText(PLAYERS), 600, 384));
    appendChild(pAdd = sized(new MenuItemButton(-160, -128, 0, language.getText(ADDPLAYER), "")));
    appendChild(pDelete = sized(new MenuItemButton(0, -128, 0, language.getText(DELETEPLAYER), "")));
    pDelete->confirmText = language.getText(CONFIRM);
    appendChild(sized(new MenuItemBack(160, -128, 0, language.getText(DONE), "")));
}

ContextPlayers::~ContextPlayers() = default;

void ContextPlayers::tickContents(double time, double dt)
{
    ProfileManager& profiles = global->profileManager;
    // Set before the children tick, so the buttons meet this tick's input with the present count:
    // Add stops at eight profiles and Delete at one.
    pAdd->bDisabled = profiles.countProfiles() >= MOST_PROFILES_MADE;
    pDelete->bDisabled = profiles.countProfiles() <= 1;
    ContextMenu::tickContents(time, dt);

    if (pAdd->wasClicked()) {
        // Both close together: the name entry returns straight to the main menu.
        global->pContextManager->push(new ContextEnterName);
        bFinished = 1;
    } else if (pDelete->wasClicked()) {
        profiles.deleteProfile(profiles.currentProfile);
    }

    if (!qel->pQelInput->isAnyMouseButtonNew()) return;
    for (i32 row = 0; row < profiles.countProfiles(); ++row) {
        const float y = rowBottom(row);
        // The lower edge is outside and the upper one inside, so neighbouring rows never overlap.
        // Row 0 covers 120 < y <= 150 and row 1 covers 90 < y <= 120; a press at y = 120 picks row
        // 1 only.
        if (-150 <= mousePosition.x && mousePosition.x < 150 && y < mousePosition.y && mousePosition.y <= y + 30) {
            profiles.currentProfile = row;
            // Called after the index is set, as the manager must see the new current profile.
            profiles.onCurrentProfileChanged();
        }
    }
}

void ContextPlayers::renderContents()
{
    renderScreenBelow();
    ContextMenu::renderContents();
    const ProfileManager& profiles = global->profileManager;
    FontQuad& font = *global->fontMedium;
    for (i32 row = 0; row < profiles.countProfiles(); ++row) {
        // Half a row above the lower edge: row 0 is drawn around y = 135.
        const float centre = rowBottom(row) + 15;
        const bool current = row == profiles.currentProfile;
        font.drawAt(-150, centre, 0, current ? 0xFFFFFFFF : 0xFF80C0FF, FONT_MIDDLE | 2, profiles.profiles[row].name);
        if (current) font.drawAt(-160, centre, 0, 0xFFFFFFFF, FONT_MIDDLE | FONT_CENTER, CHECK_MARK);
    }
}
