#include "support/HeadlessEngine.h"

#include <cstdlib>
#include <string>

#include "core/app/Global.h"
#include "core/engine/Qel.h"
#include "game/GameGlobal.h"
#include "platform/system/Random.h"
#include "platform/system/Sleep.h"
#include "shell/WMhooks.h"

const char* const HeadlessEngine::STATIC_CONFIGURATION =
    "[Language]\nbMultilanguage=Yes\nsingleLanguage=0\n"
    "[Edition]\nbHoliday=No\n"
    "[Graphics]\nditherDepth=16\n"
    "[Input]\nhardwareMouseScaling=1.0\n";

HeadlessEngine::HeadlessEngine(const std::string& staticConfiguration)
{
    // A clock that starts away from zero, as a real millisecond clock does.
    clock.setMilliseconds(1000);
    platform::setSleepHook([this](double seconds) { clock.advanceSeconds(seconds); });
    setenv("XDG_DATA_HOME", (folder.path() / "data").c_str(), 1);
    unsetenv("U3_APP_DATA_PATH");
    const std::filesystem::path workFolder = folder.path() / "game";
    std::filesystem::create_directories(workFolder);
    writeWholeFile((workFolder / "ZK4.cfg.static").string(), staticConfiguration);
    previousWorkingFolder = std::filesystem::current_path();
    std::filesystem::current_path(workFolder);
}

HeadlessEngine::~HeadlessEngine()
{
    shutdown();
    platform::setSleepHook(nullptr);
    std::filesystem::current_path(previousWorkingFolder);
}

std::filesystem::path HeadlessEngine::userFolder() const
{
    return folder.path() / "data" / "Ornavel studios" / "ZK4" / "2.80int";
}

void HeadlessEngine::useRealTime()
{
    platform::setClock(nullptr);
    platform::setSleepHook(nullptr);
}

void HeadlessEngine::writeUserConfiguration(const std::string& text)
{
    std::filesystem::create_directories(userFolder());
    writeWholeFile((userFolder() / "ZK4.cfg").string(), text);
}

namespace {

// A root object without assets or screens: the engine's own tests set up what they need.
class BareRoot : public Global {
public:
    void setupResources() override {}
};

}  // namespace

void HeadlessEngine::start()
{
    startWith([] { global = new BareRoot(); });
}

namespace {

const char* const GAME_DATA_FILES[] = {"ZK4.dat", "channel.tga"};

std::filesystem::path gameDataFolder()
{
    const char* dataFolder = std::getenv("ZK4_DATA_DIR");
    return dataFolder ? dataFolder : "";
}

}  // namespace

bool HeadlessEngine::hasGameData()
{
    const std::filesystem::path data = gameDataFolder();
    if (data.empty()) return false;
    for (const char* name : GAME_DATA_FILES)
        if (!std::filesystem::is_regular_file(data / name)) return false;
    return true;
}

bool HeadlessEngine::startGame()
{
    if (!hasGameData()) return false;
    const std::filesystem::path data = gameDataFolder();
    for (const char* name : GAME_DATA_FILES) {
        // A restart after shutdown() finds the links of the first start.
        const std::filesystem::path link = std::filesystem::current_path() / name;
        if (!std::filesystem::is_symlink(link)) std::filesystem::create_symlink(data / name, link);
    }
    startWith(WMhooks::startGameRootObject);
    return true;
}

bool HeadlessEngine::loadGame(int maxFrames)
{
    if (!startGame()) return false;
    for (int frame = 0; frame < maxFrames && !gameGlobal()->pResourceRoot; ++frame) runFrames(1);
    if (!gameGlobal()->pResourceRoot)
        throw LoadingFailed("loading did not finish within " + std::to_string(maxFrames) + " frames");
    return true;
}

void HeadlessEngine::startWith(const std::function<void()>& startRoot)
{
    started = true;
    WMhooks::startRootObject = startRoot;
    try {
        WMhooks::doFrame();
    } catch (...) {
        WMhooks::startRootObject = WMhooks::startGameRootObject;
        // A fatal error caught by the test while the engine was being built: the half-built engine
        // must not be taken for a running one by the next test. A root object that met it while
        // starting goes with its engine.
        if (global)
            WMhooks::shutdown();
        else
            qel = nullptr;
        started = false;
        throw;
    }
    WMhooks::startRootObject = WMhooks::startGameRootObject;
    platform::seedRandom(randomSeed);
}

void HeadlessEngine::runFrames(int count)
{
    for (int i = 0; i < count; ++i) WMhooks::doFrame();
}

void HeadlessEngine::shutdown()
{
    if (!started) return;
    started = false;
    WMhooks::shutdown();
}

std::string HeadlessEngine::log() const
{
    return readWholeFile((userFolder() / "ZK4.log").string());
}
