// The sounds of the packed archive as the engine reads them: every staged Ogg file is an entry of
// ZK4.dat, and reading it through the file manager gives bytes that the game's decoder takes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/files/FileManager.h"
#include "core/files/MemoryFile.h"
#include "core/engine/Qel.h"
#include "platform/audio/VorbisDecoder.h"
#include "support/FatalErrorCatcher.h"
#include "support/HeadlessEngine.h"

namespace {

// Collects the names of the staged sounds, then starts an engine with the packed archive mounted,
// so that a test can ask the archive for each of them.
class GameArchiveSoundTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* dataDir = std::getenv("ZK4_DATA_DIR");
        // A skip returns from SetUp() at once, so the engine is never started without data and the
        // test body does not run.
        if (!dataDir || !std::filesystem::exists(std::filesystem::path(dataDir) / "ZK4.dat"))
            GTEST_SKIP() << "no packed game data (build with ZK4_GAMEDATA=ON)";
        // The path is made absolute first because a relative one such as "data" has an empty
        // parent path.
        const std::filesystem::path game = std::filesystem::absolute(dataDir);
        const std::filesystem::path stage = game.parent_path() / "gamedata" / "sfx-stage";
        if (!std::filesystem::is_directory(stage)) GTEST_SKIP() << "no staged sounds at " << stage;
        // Names are taken relative to the stage and with forward slashes, the form in which
        // findEntry() is asked for them, such as sfx/pop.ogg.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(stage))
            if (entry.is_regular_file()) stagedSounds.push_back(entry.path().lexically_relative(stage).generic_string());
        // The file manager is reached through the running engine, so the start comes before the
        // mount.
        engine.start();
        qel->pFileManager->useWad((game / "ZK4.dat").string());
    }

    HeadlessEngine engine;
    std::vector<std::string> stagedSounds;
};

TEST_F(GameArchiveSoundTest, EveryStagedSoundIsAnEntryThatDecodesThroughTheFileManager)
{
    // With no names the loop below would pass without checking anything.
    ASSERT_FALSE(stagedSounds.empty());
    // Must live through the whole loop: the handler below counts on fatal errors arriving as
    // exceptions, so that one bad sound is reported and the rest are still tried.
    FatalErrorCatcher catcher;
    for (const std::string& name : stagedSounds) {
        SCOPED_TRACE(name);
        ASSERT_NE(qel->pFileManager->findEntry(name), nullptr);
        try {
            MemoryFile file(name);
            std::shared_ptr<platform::SampleData> sound;
            // Has to be an ASSERT, because the lines below follow the pointer that only a
            // successful decode is sure to fill.
            ASSERT_EQ(platform::VorbisDecoder::decodeWhole(file.pData, file.size, false, sound), platform::AUDIO_OK);
            EXPECT_GT(sound->frames, 0u);
            EXPECT_TRUE(sound->channels == 1 || sound->channels == 2);
            EXPECT_GT(sound->frequency, 0);
        } catch (const FatalError& error) {
            ADD_FAILURE() << error.what();
        }
    }
}

}  // namespace
