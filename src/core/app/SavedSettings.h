#pragma once
// The player-facing state kept between runs: options, key bindings, the high-score table, network
// and country data and the play time. One fixed 864-byte block, saved and loaded whole as "ZK4.hst";
// every byte no field uses keeps the random filler it was made with.
#include <string>

#include "core/app/HighscoreEntry.h"
#include "core/Types.h"

constexpr i32 MAXHIGHSCORES = 10;
constexpr i32 MAXKEYBINDINGS = 13;
constexpr i32 SETTINGS_BLOCK_SIZE = 864;

// The IPv4 socket address as it lies in the block: family little-endian, port and address in
// network byte order.
struct StoredSocketAddress {
    u16 family;
    u16 port;
    u32 address;
    u8 zero[8];
};
static_assert(sizeof(StoredSocketAddress) == 16);

class SavedSettings {
public:
    SavedSettings();   // defaults, then the stored file
    ~SavedSettings();  // adds this run's play time, then saves

    SavedSettings(const SavedSettings&) = delete;
    SavedSettings& operator=(const SavedSettings&) = delete;

    void setDefaults();
    void load();
    // Both false when the file was not written.
    bool save();
    // What the end of a run saves: the block with this run's play time added up to now.
    bool saveWithPlayTime();
    void resetHighscores();
    // The place 0..9 the entry went in at, or -1 when it does not make the table. A new entry is
    // saved at once.
    i32 addHighscore(const char* name, i32 score, i32 wave, i32 difficulty, bool bUnmarked);

    static std::string getFileName();

    // The block as bytes, for the packed file.
    u8* bytes() { return reinterpret_cast<u8*>(this); }
    const u8* bytes() const { return reinterpret_cast<const u8*>(this); }

    // Brings every ranged field back into range after a load; only the bad fields get their
    // defaults, each with a log line.
    void repairLoadedValues();
    // Drops rows with a negative score or an impossible wave (an empty row takes their place), cuts
    // names at their field and keeps the table best first.
    void repairHighscores();
    // Adds the whole seconds since sessionStart (low 32 bits, signed) when positive.
    void addPlayTime(i64 now);
    // After a load: this run's play time counts from now, whatever start was stored; a zero
    // installId becomes random.
    void startSession(i64 now);

    char tag[32];
    char version[16];
    u8 reserved48[32];
    u32 installId;
    char countryCode[2];
    u8 filler86[2];
    HighscoreEntry highscores[MAXHIGHSCORES];
    i32 detail;
    i32 videoMode;
    i32 frameRateLimit;
    u8 bFullScreen;
    u8 bBilinearFilter;
    u8 bVSync;
    u8 bShowFps;
    i32 soundQuality;
    i32 soundVolume;
    i32 musicVolume;
    u8 bInGameMusic;
    u8 filler677[3];
    i32 inputScale;
    u8 bScoreMarker;
    u8 bSharedLives;
    u8 filler686[2];
    i32 difficulty;
    u8 reserved692;
    u8 filler693[31];
    u8 bNetworkConfigured;
    u8 filler725[3];
    StoredSocketAddress publicAddress;
    i32 reserved744;
    i32 reserved748;
    i32 reserved752;
    i32 reserved756;
    i32 countryIndex;
    f32 countryVector[3];
    i32 keyBindings[MAXKEYBINDINGS];
    u8 filler828[4];
    i64 sessionStart;
    u32 playSeconds;
    u8 bNamePrompt;
    u8 filler845[19];
};
static_assert(sizeof(SavedSettings) == SETTINGS_BLOCK_SIZE);

// 32 random bits, one draw of the engine generator per bit, the first draw the highest bit.
u32 randomBits32();
