#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ProfileManager.h"
#include "support/HeadlessEngine.h"

namespace {

class Profiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine.start();
        std::filesystem::remove(engine.userFolder() / "ZK4.pro");
    }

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
    EXPECT_EQ(manager.currentProfile, 1);
    EXPECT_NE(manager.profiles[0].id, manager.profiles[1].id);
    manager.deleteProfile(1);
    EXPECT_EQ(manager.countProfiles(), 1);
    EXPECT_EQ(manager.currentProfile, 0) << "the deleted profile was the last used one";

    manager.addProfile("Bob");
    manager.addProfile("Cat");
    manager.currentProfile = 0;
    manager.deleteProfile(0);
    EXPECT_EQ(names(manager)[0], "Bob");
    EXPECT_EQ(names(manager)[1], "Cat");
    EXPECT_EQ(manager.currentProfile, 0) << "names the profile that followed the deleted one";
}

TEST_F(Profiles, TenProfilesFillTheListAndAnEleventhChangesNothing)
{
    ProfileManager manager;
    for (int i = 0; i < 11; ++i) manager.addProfile(("P" + std::to_string(i)).c_str());
    EXPECT_EQ(manager.countProfiles(), 10);
    EXPECT_EQ(manager.currentProfile, 9);
    manager.deleteProfile(3);
    const std::vector<std::string> expected = {"P0", "P1", "P2", "P4", "P5", "P6", "P7", "P8", "P9", ""};
    EXPECT_EQ(names(manager), expected);
}

TEST_F(Profiles, ARestartForgetsTheNewestHighscoreAndRepairsTheCurrentProfile)
{
    {
        ProfileManager manager;
        manager.addProfile("Ann");
        manager.newestHighscore = 4;
        manager.currentProfile = 42;
    }
    ProfileManager manager;
    EXPECT_EQ(names(manager)[0], "Ann");
    EXPECT_EQ(manager.newestHighscore, -1);
    EXPECT_EQ(manager.currentProfile, 0);
}

}  // namespace
