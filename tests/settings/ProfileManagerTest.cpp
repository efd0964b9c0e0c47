/*
 * These tests drive the profile list by writing its public fields directly or calling its methods,
 * then look at how the list is closed up, stored and repaired. Data takes one path in the reload
 * tests: a manager in an inner scope is filled and destroyed, which writes the list out, and a
 * second manager built afterwards loads it again. The current profile is an index into the
 * records, so deleting or closing gaps has to move it along with the record it names. The inner
 * scope must end before the second manager is built, or there is nothing new to load.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/app/ProfileManager.h"
#include "support/HeadlessEngine.h"

namespace {

class Profiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine.start();
        // Starts the test without stored profiles. A file that is already absent is no error for
        // this call.
        std::filesystem::remove(engine.userFolder() / "ZK4.pro");
    }

    // Free records come back as empty strings, so the result is as long as the record array and
    // shows the unused tail too.
    static std::vector<std::string> names(const ProfileManager& manager)
    {
        std::vector<std::string> result;
        for (const Profile& profile : manager.profiles) result.emplace_back(profile.name);
        return result;
    }

    HeadlessEngine engine;
};

TEST_F(Profiles, WithoutAFileTheListIsEmpty)
{
    ProfileManager manager;
    EXPECT_EQ(manager.countProfiles(), 0);
    EXPECT_EQ(manager.currentProfile, 0);
    EXPECT_EQ(manager.newestHighscore, -1);
    EXPECT_NE(engine.log().find("ProfileManager::onCurrentProfileChanged(): Changing profile to ''..."),
              std::string::npos);
}

TEST_F(Profiles, DeletingKeepsTheUsedRecordsFirst)
{
    ProfileManager manager;
    manager.addProfile("Ann");
    manager.addProfile("Bob");
    // Adding a profile also makes it the current one, here the second record.
    EXPECT_EQ(manager.currentProfile, 1);
    EXPECT_NE(manager.profiles[0].id, manager.profiles[1].id);
    manager.deleteProfile(1);
    EXPECT_EQ(manager.countProfiles(), 1);
    EXPECT_EQ(manager.currentProfile, 0) << "the deleted profile was the last used one";

    manager.addProfile("Bob");
    manager.addProfile("Cat");
    manager.currentProfile = 0;
    // The list is Ann, Bob, Cat at this point. Removing record 0 moves the other two down, so the
    // unchanged index 0 now means Bob.
    manager.deleteProfile(0);
    EXPECT_EQ(names(manager)[0], "Bob");
    EXPECT_EQ(names(manager)[1], "Cat");
    EXPECT_EQ(manager.currentProfile, 0) << "names the profile that followed the deleted one";
}

TEST_F(Profiles, TenProfilesFillTheListAndAnEleventhChangesNothing)
{
    ProfileManager manager;
    // The eleventh name, P10, finds no free record, and the current index stays at 9, the record
    // P9 took.
    for (int i = 0; i < 11; ++i) manager.addProfile(std::string("P").append(std::to_string(i)).c_str());
    EXPECT_EQ(manager.countProfiles(), 10);
    EXPECT_EQ(manager.currentProfile, 9);
    manager.deleteProfile(3);
    // P4 to P9 each move down one place, and the tenth record they leave behind is emptied.
    const std::vector<std::string> expected = {"P0", "P1", "P2", "P4", "P5", "P6", "P7", "P8", "P9", ""};
    EXPECT_EQ(names(manager), expected);
}

TEST_F(Profiles, ARestartForgetsTheNewestHighscoreAndRepairsTheCurrentProfile)
{
    {
        ProfileManager manager;
        manager.addProfile("Ann");
        manager.newestHighscore = 4;
        // 42 lies outside the list, so the next load has to replace it before it is used as an
        // index.
        manager.currentProfile = 42;
    }
    ProfileManager manager;
    EXPECT_EQ(names(manager)[0], "Ann");
    EXPECT_EQ(manager.newestHighscore, -1);
    EXPECT_EQ(manager.currentProfile, 0);
}

TEST_F(Profiles, BlockLayoutRoundTripsAndDamagedFieldsAreRepaired)
{
    u32 annId = 0;
    {
        ProfileManager manager;
        manager.addProfile("Ann");
        manager.addProfile("Bob");
        annId = manager.profiles[0].id;
        // The block holds two 4-byte numbers, then records of 20 bytes: 16 for the name and 4 for
        // the id. The second record therefore starts at 8 + 20 = 28.
        const u8* block = manager.bytes();
        i32 stored = 0;
        std::memcpy(&stored, block + 0, 4);
        EXPECT_EQ(stored, -1) << "newest high score";
        std::memcpy(&stored, block + 4, 4);
        EXPECT_EQ(stored, 1) << "current profile";
        EXPECT_STREQ(reinterpret_cast<const char*>(block + 8), "Ann");
        EXPECT_STREQ(reinterpret_cast<const char*>(block + 8 + 20), "Bob");
        u32 id = 0;
        std::memcpy(&id, block + 8 + 16, 4);
        EXPECT_EQ(id, annId);

        // What a damaged or hostile file could hold: a name filling its field without a NUL and
        // a current profile outside the list.
        std::memset(manager.profiles[1].name, 'X', sizeof manager.profiles[1].name);
        manager.currentProfile = -3;
    }
    ProfileManager manager;
    EXPECT_EQ(manager.countProfiles(), 2);
    EXPECT_STREQ(manager.profiles[0].name, "Ann");
    EXPECT_EQ(manager.profiles[0].id, annId);
    EXPECT_STREQ(manager.profiles[1].name, std::string(15, 'X').c_str()) << "read within its field";
    EXPECT_EQ(manager.currentProfile, 0);
}

TEST_F(Profiles, AFileWithGapsBeforeUsedRecordsIsClosedUpKeepingTheCurrentOne)
{
    struct Case {
        const char* name;
        std::vector<std::string> stored;
        i32 current;
        std::vector<std::string> loaded;
        i32 loadedCurrent;
    };
    // In the first case index 3 names Bob, the second used record, so after closing up it becomes
    // 1. In the second case index 1 names nobody, and the expected result is 0.
    const Case cases[] = {
        {"gap before the current one", {"", "Ann", "", "Bob"}, 3, {"Ann", "Bob"}, 1},
        {"current on a free record", {"Ann", "", "Bob"}, 1, {"Ann", "Bob"}, 0},
        {"no gap", {"Ann", "Bob"}, 1, {"Ann", "Bob"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            ProfileManager manager;
            std::memset(manager.profiles, 0, sizeof manager.profiles);
            for (size_t i = 0; i < c.stored.size(); ++i) {
                std::strcpy(manager.profiles[i].name, c.stored[i].c_str());
                // Ids follow the stored position, so a record can still be recognised after it has
                // moved.
                manager.profiles[i].id = u32(100 + i);
            }
            manager.currentProfile = c.current;
        }
        ProfileManager manager;
        std::vector<std::string> loaded = names(manager);
        // Cuts off the empty tail before comparing; the loop below checks those records
        // separately.
        loaded.resize(c.loaded.size());
        EXPECT_EQ(loaded, c.loaded);
        EXPECT_EQ(manager.countProfiles(), i32(c.loaded.size()));
        for (size_t i = c.loaded.size(); i < MAXPROFILES; ++i) EXPECT_STREQ(manager.profiles[i].name, "");
        EXPECT_EQ(manager.currentProfile, c.loadedCurrent);
        // Each record keeps its id.
        EXPECT_EQ(manager.profiles[0].id, u32(100 + (c.stored[0].empty() ? 1 : 0)));
    }
}

}  // namespace
