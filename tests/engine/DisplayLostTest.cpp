// What the lost display saves and says, and the status it asks to end with. Run in the test's own
// process: the X library's handler that calls it is what ends the program.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/engine/ErrorManager.h"
#include "platform/system/MessageBox.h"
#include "shell/WMhooks.h"
#include "support/FatalErrorCatcher.h"
#include "support/HeadlessEngine.h"

namespace {

namespace fs = std::filesystem;

const std::string SAVED = "The display connection was lost; the settings were saved and the game ends.";
const std::string NOT_SAVED = "The display connection was lost; the settings were not saved and the game ends.";
const char* const SAVED_FILES[] = {"ZK4.pro", "ZK4.hst", "ZK4.cfg"};

struct Loss {
    int status = 0;
    std::string said;
};

Loss loseDisplay()
{
    testing::internal::CaptureStderr();
    Loss loss;
    loss.status = WMhooks::displayLost();
    loss.said = testing::internal::GetCapturedStderr();
    return loss;
}

class DisplayLost : public ::testing::TestWithParam<const char*> {};

// A folder in a file's place: its save cannot be renamed into place, as on a read-only folder.
TEST_P(DisplayLost, AnyFailedSaveIsSaidAsNotSavedAndTheOtherFilesAreStillSaved)
{
    HeadlessEngine engine;
    engine.start();
    const fs::path blocked = engine.userFolder() / GetParam();
    fs::create_directories(blocked);
    std::ofstream(blocked / "inside").put('x');

    const Loss loss = loseDisplay();
    EXPECT_EQ(loss.status, 1);
    EXPECT_NE(loss.said.find(NOT_SAVED), std::string::npos) << loss.said;
    EXPECT_NE(engine.log().find("WMhooks::displayLost(): " + NOT_SAVED), std::string::npos) << engine.log();
    for (const char* name : SAVED_FILES) {
        if (name == std::string(GetParam())) continue;
        EXPECT_TRUE(fs::is_regular_file(engine.userFolder() / name)) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(BlockedFile, DisplayLost, ::testing::ValuesIn(SAVED_FILES),
                         [](const auto& info) { return fs::path(info.param).extension().string().substr(1); });

TEST(DisplayLostWithoutEngine, NothingToSaveIsSaidAsNotSaved)
{
    const Loss loss = loseDisplay();
    EXPECT_EQ(loss.status, 1);
    EXPECT_NE(loss.said.find(NOT_SAVED), std::string::npos) << loss.said;
}

// As when the loss is found while the fatal error's box is up in this process.
TEST(DisplayLostDuringAFatalError, SavesNothingAndEndsWithTheFatalStatus)
{
    HeadlessEngine engine;
    engine.start();
    FatalErrorCatcher catcher;
    Loss loss;
    bool anyFileSaved = false;
    platform::setMessageBoxHook([&](const std::string&, const std::string&) {
        loss = loseDisplay();
        for (const char* name : SAVED_FILES) anyFileSaved |= fs::exists(engine.userFolder() / name);
    });
    EXPECT_EQ(fatalMessageOf([] { QEL_ERROR("Requested."); }).find("Error: Requested."), 0u);

    EXPECT_EQ(loss.status, 255);
    EXPECT_NE(loss.said.find(NOT_SAVED), std::string::npos) << loss.said;
    EXPECT_FALSE(anyFileSaved);
}

}  // namespace
