// A skin file's text as an image's skins are cut from it: the configuration reader's parse, every
// skin's keys and the texture's checks of each skin's area and edges, on a texture of the running
// engine. A fatal error (a missing key, a skin without area or beyond any int) refuses the file;
// every skin that passes becomes a quad of the texture.
#include <cstdlib>
#include <filesystem>
#include <utility>

#include "FuzzEngine.h"
#include "PrivateFolder.h"
#include "SeedCorpus.h"
#include "core/engine/ErrorManager.h"
#include "core/engine/Logger.h"
#include "core/engine/Qel.h"
#include "core/files/FileManager.h"
#include "media/graphics/Texture.h"
#include "media/images/Skin.h"

namespace {

Texture* texture = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    startFuzzEngine();
    // A refused file is a fatal error: no crash screenshot for each.
    ErrorManager::setGraphicsCrashHook(nullptr);
    qel->pFileManager->bForceDisk = true;
    texture = new Texture(64, 64);
    plantSeeds(*argc, *argv,
               {bytesOf("[Skin 0]\r\nleft=0\r\ntop=0\r\nwidth=32\r\nheight=32\r\n[Skin 1]\r\nleft=32\r\ntop=0\r\n"
                        "width=31\r\nheight=20\r\norigin_adjust_x=4\r\norigin_adjust_y=-2\r\n"),
                bytesOf("[Skin 0]\nleft=-5\ntop=2147483647\nwidth=0\nheight=9999999999\n"),
                bytesOf("[Skin 0]\nleft=2147483600\ntop=0\nwidth=47\nheight=1\n[Skin 1]\nleft=0\ntop=-2147483648\n"
                        "width=2147483647\nheight=2147483647\n")});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size)
{
    static const std::string skinFile = PrivateFolder::instance().file("image.tga.ini");
    if (!PrivateFolder::write(skinFile, data, size)) std::abort();
    // No log lines, and no log copy for each refused file.
    Logger* logger = std::exchange(qel->pLogger, nullptr);
    try {
        texture->loadSkins(skinFile);
    } catch (const FuzzFatal&) {
        qel->bShuttingDown = 0;
    }
    qel->pLogger = logger;
    // The texture keeps its own skin for the next file.
    for (size_t i = 1; i < texture->skins.size(); i++) delete texture->skins[i];
    texture->skins.resize(1);
    return 0;
}
