#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <fstream>
#include <vector>

#include "core/files/FileManager.h"
#include "core/engine/Qel.h"
#include "core/app/SavedSettings.h"
#include "support/HeadlessEngine.h"

namespace {

class SettingsBlock : public ::testing::Test {
protected:
    void SetUp() override { engine.start(); }

    std::filesystem::path storedFile() const { return engine.userFolder() / "ZK4.hst"; }

    template <typename T>
    static T at(const SavedSettings& settings, std::size_t offset)
    {
        T value;
        std::memcpy(&value, settings.bytes() + offset, sizeof value);
        return value;
    }

    HeadlessEngine engine;
};

TEST_F(SettingsBlock, DefaultsLieAtTheirOffsets)
{
    std::filesystem::remove(storedFile());
    SavedSettings settings;
    EXPECT_STREQ(reinterpret_cast<const char*>(settings.bytes()), "ZK4");
    EXPECT_STREQ(reinterpret_cast<const char*>(settings.bytes() + 32), "2.80int");
    EXPECT_EQ(settings.bytes()[48], 0);
    EXPECT_NE(at<u32>(settings, 80), 0u) << "a first load draws the install id";
    EXPECT_EQ(std::memcmp(settings.bytes() + 84, "--", 2), 0);
    EXPECT_EQ(at<i32>(settings, 648), 1);
    EXPECT_EQ(at<i32>(settings, 652), 1);
    EXPECT_EQ(at<i32>(settings, 656), 25);
    EXPECT_EQ(settings.bytes()[660], 1);
    EXPECT_EQ(settings.bytes()[661], 1);
    EXPECT_EQ(settings.bytes()[662], 0);
    EXPECT_EQ(at<i32>(settings, 664), 1);
    EXPECT_EQ(at<i32>(settings, 668), 24);
    EXPECT_EQ(at<i32>(settings, 672), 15);
    EXPECT_EQ(at<i32>(settings, 680), 2);
    EXPECT_EQ(settings.bytes()[685], 1);
    EXPECT_EQ(at<u16>(settings, 728), 2);
    EXPECT_EQ(at<i32>(settings, 748), 2);
    EXPECT_EQ(at<i32>(settings, 752), 2);
    EXPECT_EQ(at<f32>(settings, 772), -1.0f);
    const i32 bindings[13] = {0xCB, 0x1E, 0xCD, 0x20, 0xC8, 0x11, 0xD0, 0x2D, 0x39, 0x2A, 0x1C, 0x1D, 0x14};
    for (int i = 0; i < 13; ++i) EXPECT_EQ(at<i32>(settings, 776 + 4 * i), bindings[i]) << "binding " << i;
    EXPECT_EQ(settings.bytes()[844], 1);
    for (int i = 0; i < 10; ++i) {
        const std::size_t entry = 88 + 56 * i;
        EXPECT_EQ(settings.bytes()[entry + 16], 0) << "empty name";
        EXPECT_EQ(at<i32>(settings, entry + 32), 100000 - 10000 * i);
        EXPECT_EQ(at<i32>(settings, entry + 36), 10 - i);
    }
}

TEST_F(SettingsBlock, HighscoresGoInBelowEqualScores)
{
    struct Case {
        i32 score;
        i32 place;
    };
    for (const Case c : {Case{100000, 1}, Case{5000, -1}, Case{150000, 0}, Case{10001, 9}}) {
        SavedSettings settings;
        settings.resetHighscores();
        EXPECT_EQ(settings.addHighscore("Ann", c.score, 7, 1, false), c.place) << c.score;
        if (c.place < 0) {
            EXPECT_EQ(settings.highscores[9].score, 10000);
            continue;
        }
        const HighscoreEntry& entry = settings.highscores[c.place];
        EXPECT_STREQ(entry.name, "Ann");
        EXPECT_EQ(entry.score, c.score);
        EXPECT_EQ(entry.wave, 7);
        EXPECT_EQ(entry.difficulty, 1);
        EXPECT_EQ(entry.bMarked, 1);
        EXPECT_EQ(settings.highscores[9].score, c.place == 9 ? c.score : 20000) << "the last entry dropped out";
    }
}

TEST_F(SettingsBlock, ANewHighscoreIsSavedAtOnce)
{
    SavedSettings settings;
    ASSERT_EQ(settings.addHighscore("Cat", 95000, 4, 0, false), 1);
    SavedSettings reread;  // while the first block is still alive
    EXPECT_STREQ(reread.highscores[1].name, "Cat");
    EXPECT_EQ(reread.highscores[1].score, 95000);
}

TEST_F(SettingsBlock, PlayTimeCountsOnlyForwardSeconds)
{
    SavedSettings settings;
    settings.sessionStart = 1000000;
    settings.playSeconds = 10;
    settings.addPlayTime(1000075);
    EXPECT_EQ(settings.playSeconds, 85u);
    settings.addPlayTime(999000);  // the clock was set back
    EXPECT_EQ(settings.playSeconds, 85u);

    settings.sessionStart = std::time(nullptr) + 3600;
    const i64 future = settings.sessionStart;
    settings.startSession(std::time(nullptr));
    EXPECT_EQ(settings.sessionStart, future) << "a stored start in the future stays";
}

TEST_F(SettingsBlock, SavedBlockReadsBackWholeFillerIncluded)
{
    std::vector<u8> written(SETTINGS_BLOCK_SIZE);
    {
        SavedSettings settings;
        settings.soundVolume = 7;
        settings.addHighscore("Bob", 123456, 9, 0, true);
        // A session start in the future adds no play time at the save and stays at the load,
        // so the whole block must come back as it was.
        settings.sessionStart = std::time(nullptr) + 3600;
        std::memcpy(written.data(), settings.bytes(), SETTINGS_BLOCK_SIZE);
    }  // saved here
    SavedSettings reread;
    EXPECT_EQ(std::memcmp(reread.bytes(), written.data(), SETTINGS_BLOCK_SIZE), 0);
}

TEST_F(SettingsBlock, HostileValuesGoBackToTheirDefaultsAlone)
{
    {
        SavedSettings settings;
        settings.keyBindings[3] = 400;
        settings.keyBindings[4] = -1;
        settings.videoMode = 9;
        settings.soundQuality = -2;
        settings.frameRateLimit = 0;
        settings.countryIndex = 500;
        settings.soundVolume = 7;
        settings.musicVolume = 0x7FFFFFFF;
        settings.difficulty = -1;
        settings.detail = 2;
        std::memset(settings.highscores[2].name, 'x', HIGHSCORE_NAME_SIZE);
    }
    SavedSettings settings;
    EXPECT_EQ(settings.keyBindings[3], 0x20);
    EXPECT_EQ(settings.keyBindings[4], 0xC8);
    EXPECT_EQ(settings.keyBindings[5], 0x11);
    EXPECT_EQ(settings.videoMode, 1);
    EXPECT_EQ(settings.soundQuality, 1);
    EXPECT_EQ(settings.frameRateLimit, 25);
    EXPECT_EQ(settings.countryIndex, 0);
    EXPECT_EQ(settings.soundVolume, 7) << "a good field keeps its stored value";
    EXPECT_EQ(settings.musicVolume, 15);
    EXPECT_EQ(settings.difficulty, 0);
    EXPECT_EQ(settings.detail, 1);
    EXPECT_EQ(std::strlen(settings.highscores[2].name), 15u);
}

TEST_F(SettingsBlock, DamagedFileLeavesTheDefaultsAndIsKeptAsideWithALogLine)
{
    {
        SavedSettings settings;
        settings.soundVolume = 3;
    }
    std::ofstream(storedFile(), std::ios::binary | std::ios::trunc) << "not a packed file";
    {
        SavedSettings settings;
        EXPECT_EQ(settings.soundVolume, 24);
    }
    // The defaults were saved in its place; the player's file lies beside them, untouched.
    const std::string kept = storedFile().string() + ".damaged";
    std::ifstream damaged(kept, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(damaged), {}), "not a packed file");
    SavedSettings settings;
    EXPECT_EQ(settings.soundVolume, 24);
    const std::string log = engine.log();
    EXPECT_NE(log.find("FileManager::loadBlob(): Rejected '"), std::string::npos) << log;
    EXPECT_NE(log.find("ZK4.hst': it is shorter than its header. It was kept as '"), std::string::npos);
    EXPECT_NE(log.find("ZK4.hst.damaged'."), std::string::npos);
}

}  // namespace
