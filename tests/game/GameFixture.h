#pragma once
// The game loaded headless from the generated data, once for all tests of a run that share it:
// the root object with its wrappers and the screen stack. Tests leave the camera, the stack and
// the running game as they found them; a test that shuts the game down makes the next one load
// it again. Without generated data the tests are skipped; a load that does not finish fails them.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/screens/ContextManager.h"
#include "core/engine/Qel.h"
#include "game/GameGlobal.h"
#include "support/FatalErrorCatcher.h"
#include "support/GameHarness.h"
#include "support/HeadlessEngine.h"

class LoadedGame : public ::testing::Environment {
public:
    // True when the game is (now) loaded, false without generated data. A load that does not
    // finish throws HeadlessEngine::LoadingFailed; the next test tries again.
    static bool ensureLoaded()
    {
        if (engine) return loaded;
        // Single-language mode, so that no language choice waits above the loader.
        engine = std::make_unique<HeadlessEngine>(GameHarness::STATIC_CONFIGURATION);
        engine->writeUserConfiguration("[QelGraphics]\r\nbFullScreen=No\r\n");
        try {
            loaded = engine->loadGame(MOST_LOADING_FRAMES);
        } catch (...) {
            unload();
            throw;
        }
        return loaded;
    }
    static void unload()
    {
        engine.reset();
        loaded = false;
    }
    void TearDown() override { unload(); }

    static constexpr int MOST_LOADING_FRAMES = 1000;
    static inline std::unique_ptr<HeadlessEngine> engine;
    static inline bool loaded = false;
};

// The fatal message the statement ends with ("" when it returns). The fatal path releases the
// graphics device, so the game is shut down after it and the next test loads it again; objects
// made on the game must be gone by then.
template <typename F>
std::string gameFatalMessage(F&& statement)
{
    const std::string message = catchFatalMessage(statement);
    if (!message.empty()) LoadedGame::unload();
    return message;
}

class GameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!LoadedGame::ensureLoaded()) GTEST_SKIP() << "no generated data archive";
        game()->cameraX = 0.0;
        game()->cameraY = 0.0;
    }
    void TearDown() override
    {
        if (!LoadedGame::loaded) return;
        game()->cameraX = 0.0;
        game()->cameraY = 0.0;
    }

    static GameGlobal* game() { return gameGlobal(); }
    static ContextManager* stack() { return game()->pContextManager; }
    static void runFrames(int count) { LoadedGame::engine->runFrames(count); }
};

#include "core/app/ResourceManager.h"
#include "game/resources/Surface.h"
#include "media/graphics/Texture.h"

// A loaded texture by key.
inline Texture* loadedTexture(const char* key)
{
    return static_cast<Texture*>(qel->pResourceManager->find(key, true));
}

// An image of the given size and hotspot, drawn with some real skin.
inline std::unique_ptr<Surface> sizedSurface(i32 width, i32 height, i32 hotspotX, i32 hotspotY)
{
    auto surface = std::make_unique<Surface>(loadedTexture("bmp_heart"), 0);
    surface->width = width;
    surface->height = height;
    surface->hotspotX = hotspotX;
    surface->hotspotY = hotspotY;
    return surface;
}

// Where the image was drawn last, in virtual-screen units; marks it undrawn with unmarkDrawn().
inline constexpr float UNDRAWN = -99999.0f;
inline void unmarkDrawn(Surface& surface)
{
    surface.renderable.position = {UNDRAWN, UNDRAWN, UNDRAWN};
}
inline bool wasDrawn(const Surface& surface)
{
    return surface.renderable.position.x != UNDRAWN;
}
