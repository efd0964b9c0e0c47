// The game started on an archive packed from the generated data with one file damaged: the start
// ends with the engine's fatal message naming the file, not with a crash, a hang, an exception
// thrown past the error path or a read past the end of the skins.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/files/WadPacker.h"
#include "support/FatalErrorCatcher.h"
#include "support/GameHarness.h"
#include "support/HeadlessEngine.h"
#include "support/ScopedEnvironment.h"
#include "support/TempFolder.h"
#include "support/VorbisWriter.h"

namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

// What the build packed into the archive, beside the folder of the program.
fs::path packedFolder()
{
    // Without the variable the result is an empty path, which is not a directory, so the tests
    // that check it skip themselves.
    const char* dataFolder = std::getenv("ZK4_DATA_DIR");
    return dataFolder ? fs::path(dataFolder).parent_path() / "gamedata" / "pack" : fs::path();
}

// A data folder like the build's whose archive holds the named file with the given bytes.
void packWithDamagedFile(const fs::path& dataFolder, const std::string& file, const std::string& bytes)
{
    // The damage is done to a copy inside the temporary data folder; the build's own pack stays
    // whole for the other cases.
    const fs::path copy = dataFolder / "pack";
    fs::copy(packedFolder(), copy, fs::copy_options::recursive);
    fs::remove(copy / file);
    writeWholeFile((copy / file).string(), bytes);
    std::string error;
    // A failed packing must show as itself, with the packer's text, and not as a start that ended
    // with the wrong message. ASSERT returns from the function, which is why this helper is void.
    ASSERT_TRUE(WadPacker::packFolder((dataFolder / "ZK4.dat").string(), copy.string(), error)) << error;
    // The logo lies beside the archive and not in it, so the new folder needs a link to it. The
    // variable must still name the build's folder here; the caller redirects it only afterwards.
    fs::create_symlink(fs::path(std::getenv("ZK4_DATA_DIR")) / "channel.tga", dataFolder / "channel.tga");
}

struct DamagedFile {
    const char* file;
    // A function and not a string, so the damaged bytes are made only when their case is run.
    std::function<std::string()> bytes;
    // Looked for as a part of the whole fatal message, so it may stop before details that vary.
    std::string message;
    const char* where;
};

void expectStartEndsWith(const DamagedFile& c)
{
    // Declared first and so destroyed last: the folder outlives the engine that reads from it and
    // the variable that points to it.
    TempFolder data;
    packWithDamagedFile(data.path(), c.file, c.bytes());
    // Set after the packing, which still reads the build's folder from this variable, and before
    // the engine is made, which must see only the damaged data.
    const ScopedEnvironment damaged("ZK4_DATA_DIR", data.path().c_str());
    HeadlessEngine engine(GameHarness::STATIC_CONFIGURATION);
    // The start itself is what must fail, so only loading the game runs inside the catcher.
    const std::string message = catchFatalMessage([&] { engine.loadGame(1000); });
    EXPECT_THAT(message, HasSubstr(c.message)) << c.file << ": " << c.where;
}

// The damaged skin file is the one whoever mends the data must replace: the message names it.
std::string skinMessage(const std::string& image, const std::string& skinFile)
{
    // An emptied skin file leaves no skins, so the very first one, index 0, is already missing.
    // The function line is part of the text, which pins the error to the skin look-up and not to a
    // later failure.
    return "Error: Image '" + image + "' is damaged: skin 0 is needed, 0 present (file '" + skinFile +
           "').\n Function: Texture::skinAt()";
}

// The skin file's first section alone.
std::string firstSkinOf(const std::string& skinFile)
{
    const std::string whole = readWholeFile((packedFolder() / skinFile).string());
    // Sections count from 0, so everything before "[Skin 1]" is the first one. If that marker is
    // absent, find() gives npos and the whole file comes back undamaged.
    return whole.substr(0, whole.find("[Skin 1]"));
}

TEST(DamagedData, ASkinFileShortOfSectionsEndsTheStartWithAFatalErrorNamingTheImageAndItsFile)
{
    if (!HeadlessEngine::hasGameData() || !fs::is_directory(packedFolder())) GTEST_SKIP() << "no packed game data";
    // An empty skin file is not the same as none: a texture without a skin file still has one
    // image, while an empty file leaves it with no skins.
    const auto empty = [] { return std::string(); };
    // The skin file serves both as the file to damage and as the name expected in the message, so
    // the two cannot drift apart.
    const auto emptied = [&](const char* image, const char* skinFile, const char* where) {
        return DamagedFile{skinFile, empty, skinMessage(image, skinFile), where};
    };
    // The emptied files fail at skin 0, in the texture. The egg keeps one section and so gets past
    // that check; it fails later, in the chain, when image 1 is asked for and only 0-0 exist.
    const DamagedFile cases[] = {
        emptied("bmp_heart", "gfx/zk4/heart.tga.ini", "a single image of the game's resource set-up"),
        emptied("autoConfigure", "gfx/system/autoconfigure.tga.ini", "a texture whose first skin the loader sets"),
        emptied("mousePointer", "gfx/gui/game/mousepointer.tga.ini", "the pointer's first frame"),
        emptied("gui-game-progressBar", "gfx/gui/game/progressbar.tga.ini", "the loading screen's bar"),
        emptied("gui-game-editbox", "gfx/gui/game/editbox.tga.ini", "the frame of a menu item"),
        emptied("bmp_crystal", "gfx/zk4/crystal2.tga.ini", "a rotation strip, which picks a frame out of its count"),
        {"gfx/zk4/egg.tga.ini", [] { return firstSkinOf("gfx/zk4/egg.tga.ini"); },
         "Error: Requested surface at index 1, only 0-0 present (image 'bmp_egg', file 'gfx/zk4/egg.tga.ini')\n"
         " Function: SurfaceChain::getSurf()",
         "an animation linked from its second image"},
    };
    for (const DamagedFile& c : cases) expectStartEndsWith(c);
}

std::string asText(const std::vector<u8>& bytes)
{
    // Built from the two ends and not from a C string, so zero bytes in the sound data do not cut
    // it short.
    return std::string(bytes.begin(), bytes.end());
}

// A short tone whose file states the given rate, and a chained file whose second part does.
std::vector<u8> toneStating(u32 rate, int serial = 1)
{
    const std::vector<float> tone =
        testsupport::makeSignal(2000, 1, [](u32 frame, int) { return 0.3f * std::sin(float(frame) * 0.05f); });
    // The tone is always encoded at 22050 and only the stated rate is changed afterwards, so the
    // audio itself stays valid and the rate is the sole thing to reject.
    return testsupport::withStatedRate(testsupport::encodeOggVorbis(tone, 1, 22050, serial), rate);
}
std::string chainedWithPartStating(u32 rate)
{
    // The first part is sound, so a check of the opening header alone would accept the file; the
    // bad rate shows only when the later part is examined.
    std::vector<u8> file = toneStating(22050, 1);
    const std::vector<u8> second = toneStating(rate, 2);
    // Chaining in Ogg is plain concatenation of complete streams; each needs its own serial
    // number, hence 1 and 2.
    file.insert(file.end(), second.begin(), second.end());
    return asText(file);
}

TEST(DamagedData, ASoundOrMusicFileWithAPartAtARateNoOutputRunsAtEndsTheStartNamingTheFile)
{
    if (!HeadlessEngine::hasGameData() || !fs::is_directory(packedFolder())) GTEST_SKIP() << "no packed game data";
    // The text stops at the opening bracket because only the failing call matters, not its
    // arguments. Sounds and music are opened by different calls, so each path has its own message.
    const std::string sound = "Error: BASS_ERROR_FORMAT (file 'sfx/pop.ogg')\n Statement: pSample=BASS_SampleLoad(";
    const std::string music =
        "Error: BASS_ERROR_FORMAT (file 'sfx/music/justtofunk.ogg')\n Statement: pStream=BASS_StreamCreateFile(";
    // 2147483648 is 2 to the power 31, one more than a signed 32-bit int can hold, so it would
    // turn negative if it were converted before being checked.
    const DamagedFile cases[] = {
        {"sfx/pop.ogg", [] { return asText(toneStating(2147483648u)); }, sound, "a rate beyond a signed 32-bit int"},
        {"sfx/pop.ogg", [] { return asText(toneStating(999)); }, sound, "a rate below the lowest output rate"},
        {"sfx/pop.ogg", [] { return chainedWithPartStating(1); }, sound, "a chained part at 1 Hz"},
        {"sfx/music/justtofunk.ogg", [] { return chainedWithPartStating(384001); }, music,
         "music whose chained part is above the highest output rate"},
    };
    for (const DamagedFile& c : cases) expectStartEndsWith(c);
}

TEST(DamagedData, ASoundOrMusicFileWithACodebookThatCannotBeDecodedEndsTheStartNamingTheFile)
{
    if (!HeadlessEngine::hasGameData() || !fs::is_directory(packedFolder())) GTEST_SKIP() << "no packed game data";
    // The rate is a normal 22050, so the code tree is the only damage. The serial is a parameter
    // because the same stream is used alone as 1 and as the second part of a chain as 2.
    const auto brokenTree = [](int serial) { return testsupport::withBrokenCodeTree(toneStating(22050, serial)); };
    const DamagedFile cases[] = {
        {"sfx/pop.ogg", [&] { return asText(brokenTree(1)); },
         "Error: BASS_ERROR_FORMAT (file 'sfx/pop.ogg')\n Statement: pSample=BASS_SampleLoad(",
         "a code tree with a gap or overfull"},
        {"sfx/music/justtofunk.ogg",
         [&] {
             // The intact first part lets the file open normally, so the error must come from
             // looking at the second part before the music is accepted.
             std::vector<u8> file = toneStating(22050, 1);
             const std::vector<u8> second = brokenTree(2);
             file.insert(file.end(), second.begin(), second.end());
             return asText(file);
         },
         "Error: BASS_ERROR_FORMAT (file 'sfx/music/justtofunk.ogg')\n Statement: pStream=BASS_StreamCreateFile(",
         "music whose chained part has such a code tree"},
    };
    for (const DamagedFile& c : cases) expectStartEndsWith(c);
}

}  // namespace
