// The whole program under random input for a long stretch of game time, from a first start with no
// files: whatever screens and games the input reaches, no fatal error; every quit saves and the
// program starts again on the same data folder, reading its settings and profiles back whole; and
// the engine's live objects come back to one count whenever the main menu is on top and settled.
//
// ZK4_SOAK_SEED (default 23) and ZK4_SOAK_MINUTES (game minutes, default 180) choose the run; the seed
// is printed so that a failure can be replayed.
#include <cxxabi.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <limits>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include "core/objects/ClassInfo.h"
#include "core/screens/ContextManager.h"
#include "core/objects/ObjectLink.h"
#include "core/app/Global.h"
#include "core/app/ProfileManager.h"
#include "core/engine/Qel.h"
#include "core/app/SavedSettings.h"
#include "frontend/screens/ContextMain.h"
#include "game/GameGlobal.h"
#include "game/players/PlayerData.h"
#include "game/players/PlayerShip.h"
#include "game/screens/GameContext.h"
#include "media/text/FontQuad.h"
#include "media/graphics/QelGraphics.h"
#include "platform/gfx/GfxDevice.h"
#include "soak/RandomPlayer.h"
#include "support/FatalErrorCatcher.h"
#include "support/HeadlessEngine.h"

namespace {

// The main menu counts as settled when it has been on top this long (any fade or blend is over).
constexpr i64 SETTLED_FRAMES = 300;

u64 environmentNumber(const char* name, u64 fallback)
{
    const char* text = std::getenv(name);
    return text && *text ? std::strtoull(text, nullptr, 10) : fallback;
}

std::string classOf(const Context& screen)
{
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> plain(abi::__cxa_demangle(typeid(screen).name(), nullptr, nullptr, &status),
                                                 std::free);
    return status == 0 && plain ? plain.get() : typeid(screen).name();
}

// The fonts keep the rows of lines they drew in cache textures that grow to the most lines shown at
// once and are kept for later; emptied, they leave the count to everything else.
void emptyFontCaches()
{
    for (BasicLink* link = qel->liveObjects->firstChild; link; link = link->next)
        if (auto* font = dynamic_cast<FontQuad*>(static_cast<ObjectLink*>(link)->target)) {
            font->cacheEntries.destroyChildren();
            font->cacheTextures.destroyChildren();
        }
}

// The engine's live objects by class.
std::map<std::string, i32> liveObjectCensus()
{
    std::map<std::string, i32> census;
    for (BasicLink* link = qel->liveObjects->firstChild; link; link = link->next)
        ++census[static_cast<ObjectLink*>(link)->target->getClassInfo()->name];
    return census;
}

i32 total(const std::map<std::string, i32>& census)
{
    i32 sum = 0;
    for (const auto& [name, count] : census) sum += count;
    return sum;
}

// The classes whose counts differ, as "Class:before->after".
std::string difference(const std::map<std::string, i32>& before, const std::map<std::string, i32>& after)
{
    std::set<std::string> names;
    for (const auto& [name, count] : before) names.insert(name);
    for (const auto& [name, count] : after) names.insert(name);
    std::string text;
    for (const std::string& name : names) {
        const i32 a = before.count(name) ? before.at(name) : 0, b = after.count(name) ? after.at(name) : 0;
        if (a != b) text += " " + name + ":" + std::to_string(a) + "->" + std::to_string(b);
    }
    return text;
}

// What must come back after a restart exactly as the quit left it.
struct SavedState {
    std::vector<u8> profiles;
    std::vector<u8> highscores;
    std::vector<i32> keyBindings;

    static SavedState ofRunningGame()
    {
        const SavedSettings& s = global->settings;
        const auto* table = reinterpret_cast<const u8*>(s.highscores);
        // The newest high score's place belongs to one run: every start announces the profile anew.
        const ProfileManager& p = global->profileManager;
        const auto* records = reinterpret_cast<const u8*>(&p.currentProfile);
        return {std::vector<u8>(records, p.bytes() + PROFILE_BLOCK_SIZE),
                std::vector<u8>(table, table + sizeof s.highscores),
                std::vector<i32>(std::begin(s.keyBindings), std::end(s.keyBindings))};
    }
    bool operator==(const SavedState&) const = default;

    // Where another state differs from this one: the part and the first index.
    std::string differenceFrom(const SavedState& other) const
    {
        auto firstDifference = [](const auto& a, const auto& b) {
            size_t i = 0;
            while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
            return std::to_string(i);
        };
        if (profiles != other.profiles) return "profile block byte " + firstDifference(profiles, other.profiles);
        if (highscores != other.highscores) return "high-score byte " + firstDifference(highscores, other.highscores);
        if (keyBindings != other.keyBindings) return "key binding " + firstDifference(keyBindings, other.keyBindings);
        return "nothing";
    }
};

class Soak {
public:
    Soak(u32 seed, double gameSeconds) : seed(seed), gameSeconds(gameSeconds), player(seed), guardRandom(seed + 1)
    {
        engine.randomSeed = seed;
    }

    void run()
    {
        ASSERT_TRUE(engine.startGame()) << "no generated data";
        afterStart();
        const i64 start = engine.clock.nanoseconds;
        while (double(engine.clock.nanoseconds - start) / 1e9 < gameSeconds && !::testing::Test::HasFatalFailure()) {
            player.writeInput(dynamic_cast<GameContext*>(global->pContextManager->top()) != nullptr);
            engine.runFrames(1);
            ++frames;
            watch();
            if (global->pContextManager->bQuit) restart();
        }
        gameMinutes = double(engine.clock.nanoseconds - start) / 60e9;
    }

    void report(std::ostream& out) const
    {
        out << "soak seed " << seed << ": " << gameMinutes << " game minutes, " << frames << " frames, " << restarts
            << " restarts, " << games << " games, highest wave " << highestWave << ", main menu settled "
            << settledSamples << " times at " << total(settledCensus) << " live objects\nscreens:";
        for (const auto& [name, count] : screensSeen) out << ' ' << name << '(' << count << ')';
        out << "\ngames ended at wave:";
        for (const auto& [wave, count] : wavesReached) out << ' ' << wave << '(' << count << ')';
        out << '\n';
    }

private:
    void afterStart()
    {
        if (lastGame) ++wavesReached[lastWave];  // the game that the quit ended
        qel->pQelGraphics->dxDevice->discardDrawingForTests(true);
        player.forget();
        lastTop = nullptr;
        lastGame = nullptr;
        topFrames = 0;
    }

    void watch()
    {
        Context* top = global->pContextManager->top();
        if (top != lastTop) {
            lastTop = top;
            topFrames = 0;
            if (top) ++screensSeen[classOf(*top)];
        }
        ++topFrames;
        GameContext* game = gameGlobal()->pGameContext;
        if (lastGame && game != lastGame) ++wavesReached[lastWave];
        if (game) {
            if (game != lastGame) {
                ++games;
                guardUntilWave = games % 2 == 1 ? 0 : chooseGuardedWaves();
            }
            if (game->wave < guardUntilWave) guardShips(*game);
            lastWave = game->wave;
            highestWave = std::max(highestWave, game->wave);
        }
        lastGame = game;
        if (topFrames == SETTLED_FRAMES && dynamic_cast<ContextMain*>(top)) checkObjectCount();
    }

    // Every second game keeps its ships' respawn shields up up to a wave (a test-only hook; the input
    // stays random), so that games reach the later waves and star systems too; one in four of these
    // is guarded to the end of the last wave.
    i32 chooseGuardedWaves()
    {
        if (std::uniform_int_distribution<i32>(0, 3)(guardRandom) == 0) return std::numeric_limits<i32>::max();
        return std::uniform_int_distribution<i32>(3, 25)(guardRandom);
    }

    static void guardShips(GameContext& game)
    {
        for (PlayerData* data : game.pPlayers)
            if (data && data->state == PlayerData::PLAYING && data->pShip) data->pShip->shieldTime = PlayerShip::SHIELD_FRAMES;
    }

    void checkObjectCount()
    {
        emptyFontCaches();
        const std::map<std::string, i32> census = liveObjectCensus();
        ++settledSamples;
        if (settledCensus.empty()) settledCensus = census;
        EXPECT_EQ(total(census), total(settledCensus))
            << "live objects at the settled main menu, frame " << frames << ", seed " << seed << ":"
            << difference(settledCensus, census);
    }

    // The program quit: it saves as it shuts down and a player starts it again.
    void restart()
    {
        const SavedState atQuit = SavedState::ofRunningGame();
        // Leaving through a web button opens the page at exit; the soak has no desktop to show it.
        global->exitUrl.clear();
        engine.shutdown();
        ++restarts;

        for (const std::string& name : {SavedSettings::getFileName(), ProfileManager::getFileName()})
            EXPECT_TRUE(std::filesystem::is_regular_file(engine.userFolder() / name)) << name << " not saved, seed " << seed;

        ASSERT_TRUE(engine.startGame());
        afterStart();
        const std::string log = engine.log();
        EXPECT_EQ(log.find("Rejected '"), std::string::npos) << "restart " << restarts << ", seed " << seed << ":\n" << log;
        for (const auto& entry : std::filesystem::directory_iterator(engine.userFolder()))
            EXPECT_NE(entry.path().extension(), ".damaged") << entry.path() << ", seed " << seed;
        const SavedState readBack = SavedState::ofRunningGame();
        EXPECT_TRUE(readBack == atQuit) << atQuit.differenceFrom(readBack) << " changed over restart " << restarts
                                        << ", seed " << seed;
    }

    const u32 seed;
    const double gameSeconds;
    HeadlessEngine engine;
    RandomPlayer player;

    std::mt19937 guardRandom;
    i32 guardUntilWave = 0;
    Context* lastTop = nullptr;
    GameContext* lastGame = nullptr;
    i64 topFrames = 0;

    i64 frames = 0;
    double gameMinutes = 0;
    i32 restarts = 0;
    i32 games = 0;
    i32 highestWave = 0;
    i32 lastWave = 0;
    std::map<i32, i32> wavesReached;  // games by the wave they ended at
    i32 settledSamples = 0;
    std::map<std::string, i32> settledCensus;
    std::map<std::string, i32> screensSeen;
};

TEST(Soak, RandomInputFromFirstStartThroughRestarts)
{
    const auto seed = u32(environmentNumber("ZK4_SOAK_SEED", 23));
    const double minutes = double(environmentNumber("ZK4_SOAK_MINUTES", 180));
    std::cout << "soak seed " << seed << " for " << minutes << " game minutes (ZK4_SOAK_SEED, ZK4_SOAK_MINUTES)"
              << std::endl;
    FatalErrorCatcher catcher;
    Soak soak(seed, minutes * 60.0);
    try {
        soak.run();
    } catch (const FatalError& error) {
        ADD_FAILURE() << "fatal error \"" << error.what() << "\", seed " << seed;
    }
    soak.report(std::cout);
    EXPECT_TRUE(catcher.boxes.empty()) << catcher.boxes.front().caption << ": " << catcher.boxes.front().text;
}

}  // namespace
