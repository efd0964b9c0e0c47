#pragma once
// The real engine in a test: started through the window shell's frame hook without a window, with
// a temporary user data folder and working folder (holding a static configuration), a seeded
// random generator and an injected clock that every sleep and frame wait advances, so that one
// frame moves time on by exactly one frame period.
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>

#include "support/ManualClock.h"
#include "support/TempFolder.h"

class HeadlessEngine {
public:
    // The keys the engine requires of the static configuration file.
    static const char* const STATIC_CONFIGURATION;
    static constexpr unsigned RANDOM_SEED = 20240601;

    // Prepares the folders and the clock; the engine starts with start().
    explicit HeadlessEngine(const std::string& staticConfiguration = STATIC_CONFIGURATION);
    // Shuts down through the window shell (root object first, then the engine), when started.
    ~HeadlessEngine();
    HeadlessEngine(const HeadlessEngine&) = delete;
    HeadlessEngine& operator=(const HeadlessEngine&) = delete;

    // Runs on the system clock and real sleeps instead (for measuring programs), before the start.
    void useRealTime();
    // Writes the user configuration file before the start.
    void writeUserConfiguration(const std::string& text);
    // The first idle turn: builds the engine and the root object and runs the first frame. The root
    // object loads nothing and holds no screens, unless startGame() is used.
    void start();
    // The same with the game's own root object, which mounts the generated data (linked into the
    // working folder) and pushes the loader. False when no generated data exists. After
    // shutdown() it starts the game again on the same folders, as a player restarting it would.
    bool startGame();
    // startGame(), then frames until loading is over and the game's resources are set up. False
    // only when no generated data exists; a load that does not finish within maxFrames throws
    // LoadingFailed, so that a test fails on it rather than skipping as it does without data.
    bool loadGame(int maxFrames);
    struct LoadingFailed : std::runtime_error {
        using std::runtime_error::runtime_error;
    };
    // The folder named by ZK4_DATA_DIR holds the generated data that startGame() links.
    static bool hasGameData();
    // Further idle turns, one frame each.
    void runFrames(int count = 1);
    void shutdown();

    std::filesystem::path userFolder() const;
    std::string log() const;

    TempFolder folder;
    ManualClock clock;
    // The generator is seeded with this once the first frame has built the engine.
    u32 randomSeed = RANDOM_SEED;

private:
    void startWith(const std::function<void()>& startRoot);

    std::filesystem::path previousWorkingFolder;
    bool started = false;
};
