#pragma once
// The application's root object: what lives for the whole run above the engine services. It drives
// start-up in two stages around the loading screen and hands the player settings to the engine.
// The game derives its own root object from it and supplies the resource set-up.
#include <string>

#include "core/app/ProfileManager.h"
#include "core/app/SavedSettings.h"
#include "platform/gfx/Vector3.h"

class ContextManager;
class ContextMenu;
class ContextMenuBackground;
class FontQuad;
class GUIthemeMinimal;
class GUIthemeStandard;
class QelBase;

class Global {
public:
    // The settings block and the profiles read their stored files here.
    Global();
    // Screens, layers, themes and resources go first; the profiles and the settings are saved last.
    virtual ~Global();
    // The game wraps every loaded asset and pushes its first screens.
    virtual void setupResources() = 0;

    Global(const Global&) = delete;
    Global& operator=(const Global&) = delete;

    // The first-frame set-up, run once by the window shell: ends with the loader on the stack.
    void initPreLoader();
    // Run once by the loader's last step: themes, menu layers, the game's set-up, the first screens.
    static void initPostLoader();
    // Every symbol that the texts of the first four languages use must have a glyph in the font.
    static void verifyFontCompleteness(FontQuad* font);

    SavedSettings settings;
    ProfileManager profileManager;
    // Fonts are resources (children of pLoadedResources), not owned here.
    FontQuad* fontTiny = nullptr;
    FontQuad* fontSmall = nullptr;
    FontQuad* fontMedium = nullptr;
    FontQuad* fontLarge = nullptr;
    ContextManager* pContextManager = nullptr;
    ContextMenuBackground* pMenuBackground = nullptr;
    ContextMenu* pMenuLayer = nullptr;
    GUIthemeStandard* pThemeStandard = nullptr;
    GUIthemeMinimal* pThemeMinimal = nullptr;
    QelBase* pLoadedResources = nullptr;
    // Opened by the window shell after the program has shut down.
    std::string exitUrl;
};

extern Global* global;

// Hands the settings block of `global` to the frame timer, audio, display, text shadows and mouse.
void applySettings();
// The value in decimal with the current language's thousands separator between groups of three.
std::string formatThousands(i32 value);
// The point on the unit sphere for a longitude and latitude in radians.
Vector3 latLongToVector(float longitude, float latitude);
// The short name that names the archive, the configuration, log, save files and screenshots.
std::string appCode();
// "./" + appCode() + ".dat".
std::string dataArchivePath();
