// The game started on an archive packed from the generated data with one skin file emptied: the
// start ends with the engine's fatal message naming the image, not with an exception thrown past
// the error path or a read past the end of the skins.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/files/WadPacker.h"
#include "support/FatalErrorCatcher.h"
#include "support/GameHarness.h"
#include "support/HeadlessEngine.h"
#include "support/ScopedEnvironment.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

// What the build packed into the archive, beside the folder of the program.
fs::path packedFolder()
{
    const char* dataFolder = std::getenv("ZK4_DATA_DIR");
    return dataFolder ? fs::path(dataFolder).parent_path() / "gamedata" / "pack" : fs::path();
}

// A data folder like the build's whose archive holds the named skin file empty.
void packWithEmptySkinFile(const fs::path& dataFolder, const std::string& skinFile)
{
    const fs::path copy = dataFolder / "pack";
    fs::copy(packedFolder(), copy, fs::copy_options::recursive);
    fs::remove(copy / skinFile);
    writeWholeFile((copy / skinFile).string(), "");
    std::string error;
    ASSERT_TRUE(WadPacker::packFolder((dataFolder / "ZK4.dat").string(), copy.string(), error)) << error;
    fs::create_symlink(fs::path(std::getenv("ZK4_DATA_DIR")) / "channel.tga", dataFolder / "channel.tga");
}

TEST(DamagedData, ASkinFileWithoutSectionsEndsTheStartWithAFatalErrorNamingTheImage)
{
    if (!HeadlessEngine::hasGameData() || !fs::is_directory(packedFolder())) GTEST_SKIP() << "no packed game data";
    const struct {
        const char* skinFile;
        const char* image;
        const char* where;
    } cases[] = {
        {"gfx/zk4/heart.tga.ini", "bmp_heart", "a single image of the game's resource set-up"},
        {"gfx/system/autoconfigure.tga.ini", "autoConfigure", "a texture whose first skin the loader sets"},
    };
    for (const auto& c : cases) {
        TempFolder data;
        packWithEmptySkinFile(data.path(), c.skinFile);
        const ScopedEnvironment damaged("ZK4_DATA_DIR", data.path().c_str());
        HeadlessEngine engine(GameHarness::STATIC_CONFIGURATION);
        const std::string message = catchFatalMessage([&] { engine.loadGame(1000); });
        EXPECT_THAT(message, HasSubstr("Error: Image '" + std::string(c.image) +
                                       "' is damaged: skin 0 is needed, 0 present.\n Function: Texture::skinAt()"))
            << c.where;
    }
}

}  // namespace
