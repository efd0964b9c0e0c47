/*
 * These tests check the settings block byte for byte, its repair on load, and what happens to a
 * stored file that is damaged or unreadable. A settings object loads the file when it is built and
 * saves when it is destroyed, so the reload tests spoil fields in an inner scope, let it end, and
 * inspect a second object. Values written straight into fields skip the checks and are judged at
 * the next load. Repairs and rejections are then also looked up in the engine's log, which spans
 * the objects of a test.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <filesystem>
#include <ctime>
#include <fstream>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "core/files/FileManager.h"
#include "core/engine/Qel.h"
#include "core/app/SavedSettings.h"
#include "support/HeadlessEngine.h"
#include "support/TempFolder.h"
#include "support/UnprivilegedChild.h"

namespace {

class SettingsBlock : public ::testing::Test {
protected:
    void SetUp() override { engine.start(); }

    std::filesystem::path storedFile() const { return engine.userFolder() / "ZK4.hst"; }

    // Copying the bytes out avoids reading through a cast pointer, which could break alignment and
    // aliasing rules. The caller has to keep the offset plus the size of T inside the block.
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
    // Without a stored file the values below can come from the defaults alone.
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
        // Ten entries of 56 bytes start at 88. The last one starts at 592 and ends at 648, exactly
        // where the number checked above begins.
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
    // The default table runs from 100000 down to 10000. A score of 100000 ties with the top row
    // and goes below it, 5000 beats no row, 150000 leads, and 10001 beats just the last row.
    for (const Case c : {Case{100000, 1}, Case{5000, -1}, Case{150000, 0}, Case{10001, 9}}) {
        SavedSettings settings;
        // The preceding round saved its table, so without a reset its entry would shift the places
        // expected here.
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
        // An entry placed higher pushes 10000 off the table and moves 20000 into the last row; one
        // placed at 9 replaces that row itself.
        EXPECT_EQ(settings.highscores[9].score, c.place == 9 ? c.score : 20000) << "the last entry dropped out";
    }
}

TEST_F(SettingsBlock, ANewHighscoreIsSavedAtOnce)
{
    SavedSettings settings;
    ASSERT_EQ(settings.addHighscore("Cat", 95000, 4, 0, false), 1);
    // The first object has not been destroyed yet, so the name can be in the file only if adding
    // the score saved it.
    SavedSettings reread;  // while the first block is still alive
    EXPECT_STREQ(reread.highscores[1].name, "Cat");
    EXPECT_EQ(reread.highscores[1].score, 95000);
}

TEST_F(SettingsBlock, PlayTimeCountsOnlyForwardSeconds)
{
    SavedSettings settings;
    settings.sessionStart = 1000000;
    settings.playSeconds = 10;
    // 75 seconds after the session start, added to the 10 already counted, gives 85.
    settings.addPlayTime(1000075);
    EXPECT_EQ(settings.playSeconds, 85u);
    settings.addPlayTime(999000);  // the clock was set back
    EXPECT_EQ(settings.playSeconds, 85u);

    // A stored start in the future would add the time up to it at the next save: it counts as now.
    settings.sessionStart = std::time(nullptr) + 1800000000LL;
    const i64 now = std::time(nullptr);
    // If the future start were kept, the time 75 seconds from now would still lie before it and
    // add nothing.
    settings.startSession(now);
    EXPECT_EQ(settings.sessionStart, now);
    settings.playSeconds = 0;
    settings.addPlayTime(now + 75);
    EXPECT_EQ(settings.playSeconds, 75u);
}

TEST_F(SettingsBlock, SavedBlockReadsBackWholeFillerIncluded)
{
    std::vector<u8> written(SETTINGS_BLOCK_SIZE);
    {
        SavedSettings settings;
        settings.soundVolume = 7;
        settings.addHighscore("Bob", 123456, 9, 0, true);
        // A session start in the future adds no play time at the save, so the whole block must
        // come back as it was, but for the session start, which the load sets to now.
        settings.sessionStart = std::time(nullptr) + 3600;
        // The copy is taken after the last change and just before the save, padding bytes
        // included.
        std::memcpy(written.data(), settings.bytes(), SETTINGS_BLOCK_SIZE);
    }  // saved here
    SavedSettings reread;
    // The load replaces the session start, so the expected copy takes over the new value at that
    // field's offset. The remaining bytes must match as they are.
    std::memcpy(written.data() + offsetof(SavedSettings, sessionStart), &reread.sessionStart, sizeof(i64));
    EXPECT_EQ(std::memcmp(reread.bytes(), written.data(), SETTINGS_BLOCK_SIZE), 0);
}

TEST_F(SettingsBlock, HostileValuesGoBackToTheirDefaultsAlone)
{
    {
        SavedSettings settings;
        // Two neighbouring bindings are spoiled while the next one stays good, to show that repair
        // works on single elements and does not reset the whole array.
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
        settings.bScoreMarker = 255;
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
    EXPECT_EQ(settings.bScoreMarker, 0);
}

TEST_F(SettingsBlock, FrameRateAndMouseScaleStayWithinAUsableRange)
{
    struct Case {
        i32 frameRateLimit, inputScale, expectedFrameRate, expectedScale;
    };
    // Both ends of a range are accepted, so 20 and 240 stay, as do 0 and 10. A value outside goes
    // to the default and not to the nearest end: 241 becomes 25, and 11 becomes 2.
    const Case cases[] = {
        {1, -100000, 25, 2}, {20, 0, 20, 0}, {240, 10, 240, 10}, {241, 11, 25, 2}, {19, -1, 25, 2},
        {0x7FFFFFFF, 0x7FFFFFFF, 25, 2},
    };
    for (const Case& c : cases) {
        {
            SavedSettings settings;
            settings.frameRateLimit = c.frameRateLimit;
            settings.inputScale = c.inputScale;
        }
        SavedSettings settings;
        EXPECT_EQ(settings.frameRateLimit, c.expectedFrameRate) << c.frameRateLimit;
        EXPECT_EQ(settings.inputScale, c.expectedScale) << c.inputScale;
    }
    const std::string log = engine.log();
    EXPECT_NE(log.find("Saved setting 'frameRateLimit' holds 1, not a number from 20 to 240: using 25."),
              std::string::npos) << log;
    EXPECT_NE(log.find("Saved setting 'inputScale' holds -100000, not a number from 0 to 10: using 2."),
              std::string::npos);
    // A value on the limit counts as good and must not be reported.
    EXPECT_EQ(log.find("holds 240,"), std::string::npos);
}

TEST_F(SettingsBlock, HighscoreRowsNoGameCanMakeAreDroppedAndTheTableKeptBestFirst)
{
    {
        SavedSettings settings;
        settings.highscores[0].score = 50000;
        // Written as a subtraction because 2147483648 does not fit an int, so negating it would
        // not give an int constant.
        settings.highscores[1].score = -2147483647 - 1;
        settings.highscores[2].wave = -5;
        settings.highscores[3].wave = 9999;
        settings.highscores[4].wave = 2147483647;
        settings.highscores[5].score = 120000;  // out of order
        settings.highscores[5].wave = 110;
        std::strcpy(settings.highscores[5].name, "Ann");
        // Fills the name to its last byte, leaving no terminator for the load to find.
        std::memset(settings.highscores[6].name, 'x', HIGHSCORE_NAME_SIZE);
    }
    SavedSettings settings;
    // Rows 1 to 4 are dropped. The other six are sorted, which lifts 120000 from row 5 to the top,
    // and four empty rows fill the end.
    const i32 expectedScores[MAXHIGHSCORES] = {120000, 50000, 40000, 30000, 20000, 10000, 0, 0, 0, 0};
    for (i32 i = 0; i < MAXHIGHSCORES; ++i) {
        const HighscoreEntry& entry = settings.highscores[i];
        EXPECT_EQ(entry.score, expectedScores[i]) << i;
        EXPECT_TRUE(entry.wave >= 0 && entry.wave <= 110) << i;
        EXPECT_LT(std::strlen(entry.name), size_t(HIGHSCORE_NAME_SIZE)) << i;
    }
    EXPECT_STREQ(settings.highscores[0].name, "Ann");
    EXPECT_EQ(settings.highscores[0].wave, 110);
    // The overlong name was stored in row 6 with a score of 40000, which sorts into place 2.
    EXPECT_EQ(std::strlen(settings.highscores[2].name), 15u) << "a name is cut at its field";
    EXPECT_EQ(settings.highscores[6].wave, 0) << "an empty row in place of a dropped one";
    EXPECT_STREQ(settings.highscores[6].name, "");
    const std::string log = engine.log();
    // The row numbers in the message are the stored ones, from before dropping and sorting.
    EXPECT_NE(log.find("Dropped high-score rows out of range: 1 (score -2147483648, wave 9), 2 (score 80000, wave -5), "
                       "3 (score 70000, wave 9999), 4 (score 60000, wave 2147483647)."),
              std::string::npos)
        << log;
}

TEST_F(SettingsBlock, DamagedFileLeavesTheDefaultsAndIsKeptAsideWithALogLine)
{
    {
        SavedSettings settings;
        settings.soundVolume = 3;
    }
    // Replaces the file saved above, so the volume of 3 is lost and the next load has to fall back
    // to 24.
    std::ofstream(storedFile(), std::ios::binary | std::ios::trunc) << "not a packed file";
    {
        SavedSettings settings;
        EXPECT_EQ(settings.soundVolume, 24);
    }
    // The defaults were saved in its place; the player's file lies beside them, untouched.
    const std::string kept = storedFile().string() + ".damaged";
    std::ifstream damaged(kept, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(damaged), {}), "not a packed file");
    // The second load reads the file that the defaults were saved to, so it shows that the
    // replacement is usable.
    SavedSettings settings;
    EXPECT_EQ(settings.soundVolume, 24);
    const std::string log = engine.log();
    EXPECT_NE(log.find("FileManager::loadBlob(): Rejected '"), std::string::npos) << log;
    EXPECT_NE(log.find("ZK4.hst': it is shorter than its header. It was kept as '"), std::string::npos);
    EXPECT_NE(log.find("ZK4.hst.damaged'."), std::string::npos);
}

TEST_F(SettingsBlock, AFileThatCannotBeReadIsNamedOnceAndNotSavedOver)
{
    {
        SavedSettings settings;
        settings.soundVolume = 3;
    }
    // Read while the file is still accessible, to compare with its contents after the two runs.
    const std::string good = readWholeFile(storedFile().string());
    // A good file the player may not read: as root only a dropped user id is bound by its mode.
    std::vector<std::filesystem::path> levels;
    // Walks from the file up to the engine's own folder and stops before the parent of that
    // folder. The new owner needs the folders on the way as well as the file.
    for (auto level = storedFile(); level != engine.folder.path().parent_path(); level = level.parent_path())
        levels.push_back(level);
    for (const auto& level : levels) ASSERT_TRUE(giveToUnprivileged(level.string())) << level;
    // Mode 0 shuts out even the file's owner, unless that is root.
    ASSERT_EQ(chmod(storedFile().c_str(), 0), 0);
    // Capturing has to begin before the runs, whose message is expected on the error stream.
    testing::internal::CaptureStderr();
    const int defaults = runUnprivileged(engine.userFolder(), [] {
        int runs = 0;
        for (int run = 0; run < 2; ++run) {
            // Destroyed at the end of each round, so both rounds reach the point where a save
            // would overwrite the file.
            SavedSettings settings;
            runs += settings.soundVolume == 24;
        }
        return runs;
    });
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(defaults, 2) << "both runs start from the defaults";
    // The engine's own folders again, for its shutdown.
    for (const auto& level : levels) ASSERT_EQ(lchown(level.c_str(), geteuid(), getegid()), 0) << level;
    // Makes the file readable again for the comparison that follows.
    ASSERT_EQ(chmod(storedFile().c_str(), 0600), 0);
    EXPECT_TRUE(readWholeFile(storedFile().string()) == good) << "the unreadable file was saved over";
    const std::string line =
        "ZK4.hst': it cannot be opened (Permission denied). It is left as it is and not saved over.";
    EXPECT_EQ(errors.find("Not using '"), 0u) << errors;
    // The first match must end one character, the line break, before the end of the output. With
    // the check above that the output begins with the message, this leaves no room for a second
    // one.
    EXPECT_EQ(errors.find(line), errors.size() - line.size() - 1) << "said once: " << errors;
    const std::string log = engine.log();
    EXPECT_NE(log.find(line), std::string::npos) << log;
    // The first and last match coincide only if the line occurs once, although two objects met the
    // same file.
    EXPECT_EQ(log.find(line), log.rfind(line)) << "said once";
    EXPECT_FALSE(std::filesystem::exists(storedFile().string() + ".damaged"));
}

}  // namespace
