#pragma once
// The whole game in a test: the headless engine on the generated data, run frame by frame as fast
// as the machine goes (the manual clock moves one frame period per frame), with the input written
// by the test frame by frame through the input layer, drawing on or off, and the game's state open
// to inspection: the screen stack, the in-game layers, the players, the sounds started and a hash
// of the whole game state for replay checks.
//
//     GameHarness harness;
//     if (!harness.start()) GTEST_SKIP();
//     harness.press(KEY_LEFT_CONTROL);
//     harness.runFrames(100);
//     GameContext* game = harness.top<GameContext>();
#include <functional>
#include <string>
#include <vector>

#include "core/Types.h"
#include "support/HeadlessEngine.h"

class Context;
class ContextManager;
class GameContext;
class GameGlobal;
class GameObject;
class ObjectGroup;
class PlayerData;
class Sound;

class GameHarness {
public:
    // Single-language mode, so that no language choice waits above the loader.
    static const char* const STATIC_CONFIGURATION;

    struct SoundStart {
        i64 frame;
        std::string key;  // the sound's resource key
    };

    explicit GameHarness(u32 seed = HeadlessEngine::RANDOM_SEED);
    ~GameHarness();
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    // Starts the game and runs frames until loading is over and the game's resources are set up
    // (the main menu and the title screen are on the stack). False without generated data; a
    // load that does not finish throws HeadlessEngine::LoadingFailed and so fails the test.
    bool start();
    // A new in-game screen started on the stack as the main menu starts one, with whatever its
    // start put above it closed and the first players joined, left on top and running with its
    // wave script at rest.
    GameContext* startGameScreen(i32 joiningPlayers = 1);

    // Input, read by the next frame. Keyboard slots (0-255) and mouse button slots (308-311).
    void press(i32 slot);    // down from the next frame until released
    void release(i32 slot);  // up from the next frame
    void tap(i32 slot);      // down for the next frame only (released after it)
    // Mouse movement in device counts, read (and so turned into mouseMotion) by the next frame.
    void moveMouse(i32 dx, i32 dy, i32 dz = 0);
    // Called before every frame to write its input, with the number of frames run since it was set.
    using Script = std::function<void(GameHarness&, i64 frame)>;
    void setScript(Script script);

    // Real engine frames, each one frame period of engine time.
    void runFrames(i64 count = 1);
    // Frames until the condition holds after one (true) or maxFrames ran (false).
    bool runUntil(const std::function<bool()>& condition, i64 maxFrames);
    // Off: frames tick, move, collide and frame every object as usual, but nothing is drawn.
    void setDrawing(bool on);
    // Frames run since start().
    i64 frameNumber() const { return frames; }

    // The screen stack from the bottom up, and the class name of each.
    std::vector<Context*> screens() const;
    std::vector<std::string> screenClasses() const;
    // The top screen when it is a T, else null.
    template <typename T>
    T* top() const
    {
        const std::vector<Context*> stack = screens();
        return stack.empty() ? nullptr : dynamic_cast<T*>(stack.back());
    }
    // The topmost screen that is a T, or null.
    template <typename T>
    T* findScreen() const
    {
        const std::vector<Context*> stack = screens();
        for (auto s = stack.rbegin(); s != stack.rend(); ++s)
            if (T* screen = dynamic_cast<T*>(*s)) return screen;
        return nullptr;
    }

    // The running game and its parts; null or empty when no game runs.
    GameContext* game() const;
    PlayerData* player(i32 index) const;
    // The in-game layers by name, in framing order: "trails", "enemyShots", "playerShots",
    // "pickups", "enemies", "effects", "explosions".
    static const std::vector<std::string>& layerNames();
    ObjectGroup* layer(const std::string& name) const;
    // The live objects of a layer (dead ones are gone at the next walk) that are a T.
    template <typename T>
    std::vector<T*> objectsIn(const std::string& layerName) const
    {
        std::vector<T*> found;
        for (GameObject* object : liveObjects(layer(layerName)))
            if (T* t = dynamic_cast<T*>(object)) found.push_back(t);
        return found;
    }
    // How many live objects of each class a layer holds, as "Class:count" in class order.
    std::vector<std::string> layerCensus(const std::string& layerName) const;

    // Every sound started since start(), in order.
    const std::vector<SoundStart>& soundsStarted() const { return sounds; }
    // Of those, the keys started in the last frame.
    std::vector<std::string> soundsOfLastFrame() const;

    // A hash of the game's state: the frame, the camera, the screen stack (classes, clocks and
    // states) and in the running game its counters and every game object with its class, flags,
    // state, position and particles.
    u64 stateHash() const;
    // The engine objects that belong to a game alive now: game objects and sound channels (the
    // engine's own caches come and go).
    static i32 liveGameObjects();

    GameGlobal* root() const;
    ContextManager* stack() const;

    HeadlessEngine engine;

private:
    static std::vector<GameObject*> liveObjects(const ObjectGroup* group);
    void noteSoundsStarted();
    void watchSounds();

    u32 seed;
    i64 frames = 0;
    Script script;
    i64 scriptStart = 0;
    std::vector<i32> releasedAfterFrame;
    std::vector<std::pair<Sound*, u32>> watchedSounds;  // sound and its starts seen
    std::vector<SoundStart> sounds;
};
