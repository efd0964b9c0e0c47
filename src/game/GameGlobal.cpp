#include "game/GameGlobal.h"

#include <string>

#include "core/AssetList.h"
#include "core/Qel.h"
#include "core/ResourceManager.h"

GameGlobal::GameGlobal() = default;

// The in-game screen and the game's resource node are deleted here once the game builds them.
GameGlobal::~GameGlobal() = default;

void GameGlobal::setupResources()
{
    // Every asset the game wraps must be registered; a missing key ends the program here, at the
    // end of loading, rather than when a screen first needs it. The game's screens and handles are
    // built on these once the game exists.
    ResourceManager* resources = qel->pResourceManager;
    for (const TextureAsset& asset : textureAssets()) {
        const std::string key = asset.key;
        if (key.rfind("bmp_", 0) != 0) continue;
        resources->find(key, true);
        resources->find(key + ":0", true);
    }
    for (const SoundAsset& asset : soundAssets()) {
        if (std::string(asset.key).rfind("wav_", 0) == 0) resources->find(asset.key, true);
    }
    for (const char* key : {"logo:0", "fontSmall", "fontMedium", "fontLarge", "fontTiny"}) resources->find(key, true);
}
