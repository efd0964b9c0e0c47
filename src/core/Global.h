#pragma once
// The application's root object: what lives for the whole run above the engine services. The game
// derives its own root object from it and supplies the resource set-up.
#include <string>

#include "core/SavedSettings.h"

class ContextManager;
class ContextMenu;
class ContextMenuBackground;
class FontQuad;
class GUIthemeMinimal;
class GUIthemeStandard;
class QelBase;

class Global {
public:
    Global();
    virtual ~Global();
    // The game wraps every loaded asset and pushes its first screens.
    virtual void setupResources() = 0;

    Global(const Global&) = delete;
    Global& operator=(const Global&) = delete;

    // The first-frame set-up, run once by the window shell.
    void initPreLoader();

    // Defaults, then the stored file; saved when the root object goes.
    SavedSettings settings;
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

// The short name that names the archive, the configuration, log, save files and screenshots.
std::string appCode();
// "./" + appCode() + ".dat".
std::string dataArchivePath();
