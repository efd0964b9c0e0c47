// The packed archive as the engine reads it: mounted by the file manager, every image loaded as a
// texture with its skin file by the engine's own readers.
#include "ExpectedImages.h"
#include "StagedData.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "core/files/FileManager.h"
#include "core/engine/Qel.h"
#include "media/images/MemoryImageFile.h"
#include "media/graphics/Texture.h"
#include "support/FatalErrorCatcher.h"
#include "support/HeadlessEngine.h"

namespace {
// Mounts the packed archive in a fresh engine for each test and looks for the staged files it was
// made from. Only the archive is required; a test that compares with the stage must check staged
// for itself.
class GameArchiveTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* dataDir = std::getenv("ZK4_DATA_DIR");
        if (!dataDir || !std::filesystem::exists(std::filesystem::path(dataDir) / "ZK4.dat")) {
            GTEST_SKIP() << "no packed game data (build with ZK4_GAMEDATA=ON)";
        }
        archive = (std::filesystem::absolute(dataDir) / "ZK4.dat").string();
        // May come back empty, which does not skip the test: the texture test needs the archive
        // alone.
        staged = StagedData::locate();
        // The engine has to be running before its file manager can mount the archive.
        engine.start();
        qel->pFileManager->useWad(archive);
    }
    HeadlessEngine engine;
    std::string archive;
    std::optional<StagedData> staged;
};

TEST_F(GameArchiveTest, EveryStagedImageAndSkinFileIsAnArchiveEntry) {
    ASSERT_TRUE(staged.has_value());
    // The walk goes from the stage to the archive, so it finds files left out of the archive but
    // not surplus entries in it.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(staged->stageFolder())) {
        if (!entry.is_regular_file()) continue;
        // Entries are looked up by their path below the stage folder, with forward slashes on
        // every platform.
        const std::string name = entry.path().lexically_relative(staged->stageFolder()).generic_string();
        const FileEntry* found = qel->pFileManager->findEntry(name);
        ASSERT_NE(found, nullptr) << name;
    }
}

TEST_F(GameArchiveTest, EveryImageLoadsAsATextureWithTheSkinsTheGameIndexes) {
    // Loaded with the options the loader gives them, so halving and splitting run for real.
    const std::set<std::string> halved = {
        "gfx/gui/game/progressbar.tga", "gfx/font/font-tiny.tga",   "gfx/font/font-small.tga",
        "gfx/font/font-medium.tga",     "gfx/font/font-large-1.tga", "gfx/font/font-large-2.tga",
        "gfx/gui/game/editbox.tga",     "gfx/gui/game/button.tga",   "gfx/zk4/laser.tga"};
    // Turns an engine fatal error into the exception caught in the loop, so one unreadable image
    // fails under its own name and the others are still loaded.
    FatalErrorCatcher catcher;
    for (const ExpectedImage& e : expectedImages()) {
        SCOPED_TRACE(e.name);
        try {
            Texture texture(e.name, halved.count(e.name) ? TEXTURE_HALVE : 0);
            // A factor other than 1 would mean that the texture was really reduced, even where the
            // halve option is given.
            EXPECT_EQ(texture.scaleFactor, 1) << "halved: detail lost";
            // Where the expected count is exact a surplus skin is an error too; elsewhere more
            // skins than the game indexes do no harm.
            if (e.exact) EXPECT_EQ(static_cast<int>(texture.skins.size()), e.skins);
            else EXPECT_GE(static_cast<int>(texture.skins.size()), e.skins);
            // The extension decides: TGA images are expected to carry alpha, the JPEG pictures
            // none.
            EXPECT_EQ(texture.bHasAlpha, std::string(e.name).ends_with(".tga") ? 1 : 0);
        } catch (const FatalError& error) {
            ADD_FAILURE() << error.what();
        }
    }
}

TEST_F(GameArchiveTest, ArchiveImagesDecodeToTheStagedPixels) {
    ASSERT_TRUE(staged.has_value());
    FatalErrorCatcher catcher;
    for (const char* name : {"gfx/zk4/fighter.tga", "gfx/font/font-medium.tga", "gfx/system/autoconfigure.tga"}) {
        SCOPED_TRACE(name);
        // The expected pixels come from the test support's own decoder run on the staged file, so
        // an error in the engine's reader cannot cancel itself out.
        const auto expected = StagedData::decodeTga(staged->readArchiveFile(name));
        MemoryImageFile image(name);
        // Both sizes must match before the pixels are compared: std::equal reads as many pixels
        // from the engine's buffer as the staged image has and would run past a smaller one.
        ASSERT_EQ(image.width, expected.width);
        ASSERT_EQ(image.height, expected.height);
        EXPECT_TRUE(std::equal(expected.pixels.begin(), expected.pixels.end(), image.pImageData));
    }
}
}  // namespace
