#include "core/app/SavedSettings.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <ctime>

#include "core/files/DataFolders.h"
#include "core/files/FileManager.h"
#include "core/engine/Formatting.h"
#include "core/engine/Logger.h"
#include "core/engine/Qel.h"
#include "platform/system/Random.h"

static_assert(offsetof(SavedSettings, installId) == 80);
static_assert(offsetof(SavedSettings, highscores) == 88);
static_assert(offsetof(SavedSettings, detail) == 648);
static_assert(offsetof(SavedSettings, bFullScreen) == 660);
static_assert(offsetof(SavedSettings, soundQuality) == 664);
static_assert(offsetof(SavedSettings, inputScale) == 680);
static_assert(offsetof(SavedSettings, difficulty) == 688);
static_assert(offsetof(SavedSettings, bNetworkConfigured) == 724);
static_assert(offsetof(SavedSettings, publicAddress) == 728);
static_assert(offsetof(SavedSettings, countryIndex) == 760);
static_assert(offsetof(SavedSettings, countryVector) == 764);
static_assert(offsetof(SavedSettings, keyBindings) == 776);
static_assert(offsetof(SavedSettings, sessionStart) == 832);
static_assert(offsetof(SavedSettings, playSeconds) == 840);
static_assert(offsetof(SavedSettings, bNamePrompt) == 844);

namespace {

constexpr i32 DEFAULT_KEY_BINDINGS[MAXKEYBINDINGS] = {
    0xCB, 0x1E,  // left: arrow, A
    0xCD, 0x20,  // right: arrow, D
    0xC8, 0x11,  // up: arrow, W
    0xD0, 0x2D,  // down: arrow, X
    0x39, 0x2A,  // fire: space, left Shift
    0x1C, 0x1D,  // missile: Return, left Ctrl
    0x14,        // the spare binding: T
};

constexpr i32 INPUT_SLOT_COUNT = 312;
constexpr i32 COUNTRY_COUNT = 241;  // "not specified" and the 240 countries
constexpr i32 MAX_WAVE = 110;       // the game's last wave
// Frame rates below 20 make frames longer than the engine's 0.05 s step, so the game itself would
// slow down; above 240 no display shows the frames and the frame wait turns into spinning.
constexpr i32 LOWEST_FRAME_RATE = 20;
constexpr i32 HIGHEST_FRAME_RATE = 240;
// Mouse sensitivity inputScale / 4 + 0.5: from 0.5 to 3 times the default's.
constexpr i32 LOWEST_INPUT_SCALE = 0;
constexpr i32 HIGHEST_INPUT_SCALE = 10;

i64 now() { return static_cast<i64>(std::time(nullptr)); }

void terminateWithinField(char* field, std::size_t size)
{
    if (std::memchr(field, 0, size) == nullptr) field[size - 1] = 0;
}

// A stored value outside lowest..highest gets the default, with a log line.
void keepWithin(i32& field, const char* name, i32 lowest, i32 highest, i32 fallback)
{
    if (field >= lowest && field <= highest) return;
    qelLogMethod("SavedSettings::repairLoadedValues", "Saved setting '%s' holds %d, not a number from %d to %d: using %d.",
                 name, field, lowest, highest, fallback);
    field = fallback;
}

bool isPlayableRow(const HighscoreEntry& entry)
{
    return entry.score >= 0 && entry.wave >= 0 && entry.wave <= MAX_WAVE;
}

}  // namespace

u32 randomBits32()
{
    u32 value = 0;
    for (int bit = 0; bit < 32; ++bit) value = (value << 1) | (static_cast<u32>(platform::random()) & 1u);
    return value;
}

SavedSettings::SavedSettings()
{
    setDefaults();
    load();
}

SavedSettings::~SavedSettings()
{
    saveWithPlayTime();
}

bool SavedSettings::saveWithPlayTime()
{
    addPlayTime(now());
    return save();
}

std::string SavedSettings::getFileName() { return "ZK4.hst"; }

void SavedSettings::setDefaults()
{
    u32 words[SETTINGS_BLOCK_SIZE / 4];
    for (u32& word : words) word = randomBits32();
    std::memcpy(bytes(), words, sizeof words);

    std::memcpy(tag, "ZK4", 4);
    std::memcpy(version, "2.80int", 8);
    reserved48[0] = 0;
    installId = 0;
    countryCode[0] = '-';
    countryCode[1] = '-';
    resetHighscores();
    detail = 1;
    videoMode = 1;
    frameRateLimit = 25;
    bFullScreen = 1;
    bBilinearFilter = 1;
    bVSync = 0;
    bShowFps = 0;
    soundQuality = 1;
    soundVolume = 24;
    musicVolume = 15;
    bInGameMusic = 1;
    inputScale = 2;
    bScoreMarker = 0;
    bSharedLives = 1;
    difficulty = 0;
    reserved692 = 0;
    bNetworkConfigured = 0;
    publicAddress.family = 2;
    publicAddress.port = 0;
    publicAddress.address = 0;
    std::memset(publicAddress.zero, 0, sizeof publicAddress.zero);
    reserved744 = 0;
    reserved748 = 2;
    reserved752 = 2;
    reserved756 = 0;
    countryIndex = 0;
    countryVector[0] = 0.0f;
    countryVector[1] = 0.0f;
    countryVector[2] = -1.0f;
    std::memcpy(keyBindings, DEFAULT_KEY_BINDINGS, sizeof keyBindings);
    sessionStart = now();
    playSeconds = 0;
    bNamePrompt = 1;
}

void SavedSettings::load()
{
    qel->pFileManager->loadBlob(userDataFolder(), getFileName(), "2.80int", bytes(), SETTINGS_BLOCK_SIZE);
    repairLoadedValues();
    startSession(now());
}

bool SavedSettings::save()
{
    return qel->pFileManager->saveBlob(SETTINGS_BLOCK_SIZE, userDataFolder(), getFileName(), "2.80int", bytes());
}

void SavedSettings::resetHighscores()
{
    const i64 time = now();
    for (i32 i = 0; i < MAXHIGHSCORES; ++i) {
        HighscoreEntry& entry = highscores[i];
        entry.bMarked = 0;
        std::memset(entry.zero, 0, sizeof entry.zero);
        entry.name[0] = 0;
        entry.score = 100000 - 10000 * i;
        entry.wave = 10 - i;
        entry.difficulty = 0;
        entry.time = time;
    }
}

i32 SavedSettings::addHighscore(const char* name, i32 score, i32 wave, i32 difficulty, bool bUnmarked)
{
    i32 place = 0;
    while (place < MAXHIGHSCORES && highscores[place].score >= score) ++place;
    if (place == MAXHIGHSCORES) return -1;

    for (i32 i = MAXHIGHSCORES - 1; i > place; --i) highscores[i] = highscores[i - 1];

    HighscoreEntry& entry = highscores[place];
    entry.bMarked = bUnmarked ? 0 : 1;
    std::memset(entry.zero, 0, sizeof entry.zero);
    std::strncpy(entry.name, name, HIGHSCORE_NAME_SIZE - 1);
    entry.name[HIGHSCORE_NAME_SIZE - 1] = 0;
    entry.score = score;
    entry.wave = wave;
    entry.difficulty = difficulty;
    entry.time = now();
    // Saved at once: a score must survive a run that does not end normally.
    save();
    return place;
}

void SavedSettings::addPlayTime(i64 end)
{
    const i32 elapsed = static_cast<i32>(static_cast<u32>(end) - static_cast<u32>(sessionStart));
    if (elapsed > 0) playSeconds += static_cast<u32>(elapsed);
}

void SavedSettings::startSession(i64 time)
{
    // A stored start in the future would count the time up to it as played at the next save.
    sessionStart = time;
    if (installId == 0) installId = randomBits32();
}

void SavedSettings::repairLoadedValues()
{
    for (i32 i = 0; i < MAXKEYBINDINGS; ++i)
        if (keyBindings[i] < 0 || keyBindings[i] >= INPUT_SLOT_COUNT) keyBindings[i] = DEFAULT_KEY_BINDINGS[i];
    keepWithin(videoMode, "videoMode", 0, 3, 1);
    keepWithin(soundQuality, "soundQuality", 0, 2, 1);
    keepWithin(frameRateLimit, "frameRateLimit", LOWEST_FRAME_RATE, HIGHEST_FRAME_RATE, 25);
    keepWithin(soundVolume, "soundVolume", 0, 24, 24);
    keepWithin(musicVolume, "musicVolume", 0, 24, 15);
    keepWithin(inputScale, "inputScale", LOWEST_INPUT_SCALE, HIGHEST_INPUT_SCALE, 2);
    keepWithin(difficulty, "difficulty", 0, 1, 0);
    keepWithin(detail, "detail", 0, 1, 1);
    keepWithin(countryIndex, "countryIndex", 0, COUNTRY_COUNT - 1, 0);
    repairHighscores();
    // The check boxes of the options pages turn a flag over and expect 0 or 1.
    const auto repairFlag = [](u8& flag, u8 fallback) { if (flag > 1) flag = fallback; };
    repairFlag(bFullScreen, 1);
    repairFlag(bBilinearFilter, 1);
    repairFlag(bVSync, 0);
    repairFlag(bShowFps, 0);
    repairFlag(bInGameMusic, 1);
    repairFlag(bScoreMarker, 0);
    repairFlag(bSharedLives, 1);
}

void SavedSettings::repairHighscores()
{
    // Rows no game can make are dropped; the others keep their order among themselves, best first,
    // and empty rows fill the table's end.
    HighscoreEntry kept[MAXHIGHSCORES] = {};
    i32 keptCount = 0;
    std::string dropped;
    for (i32 i = 0; i < MAXHIGHSCORES; ++i) {
        HighscoreEntry& entry = highscores[i];
        terminateWithinField(entry.name, sizeof entry.name);
        if (isPlayableRow(entry))
            kept[keptCount++] = entry;
        else
            dropped += format("%s%d (score %d, wave %d)", dropped.empty() ? "" : ", ", i, entry.score, entry.wave);
    }
    std::stable_sort(kept, kept + keptCount,
                     [](const HighscoreEntry& a, const HighscoreEntry& b) { return a.score > b.score; });
    std::copy(kept, kept + MAXHIGHSCORES, highscores);
    if (!dropped.empty()) QEL_LOG("Dropped high-score rows out of range: %s.", dropped.c_str());
}
