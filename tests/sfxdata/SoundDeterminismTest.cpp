/*
 * These tests check that rendering a sound is repeatable: twice within a process, against a file
 * staged by the build, and through the generator that writes files to a folder. Whole files are
 * compared byte for byte, so a difference in the stream's headers fails as surely as one in the
 * audio.
 */
#include "StageFolder.h"

#include "OggVorbisEncoder.h"
#include "SfxGenerator.h"
#include "SoundCatalogue.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

std::vector<std::uint8_t> fileBytes(const std::filesystem::path& path)
{
    // A file that cannot be opened yields an empty vector, so a comparison fails instead of
    // throwing.
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::uint32_t firstPageSerial(const std::vector<std::uint8_t>& ogg)
{
    // An Ogg page header keeps the serial in bytes 14 to 17, lowest first. The top byte is widened
    // to unsigned before its shift to stay clear of the sign bit. The data must hold at least 18
    // bytes.
    return ogg[14] | ogg[15] << 8 | ogg[16] << 16 | static_cast<std::uint32_t>(ogg[17]) << 24;
}

} // namespace

TEST(SoundDeterminism, renderingTwiceGivesTheSameBytes)
{
    const SoundSpec* laser = SoundCatalogue::find("sfx/zk4/laser.ogg");
    ASSERT_NE(laser, nullptr);
    const std::vector<std::uint8_t> first = SfxGenerator::renderFile(*laser);
    const std::vector<std::uint8_t> second = SfxGenerator::renderFile(*laser);
    // Stops two empty results from passing as equal, and guarantees the bytes read for the serial.
    ASSERT_GT(first.size(), 100u);
    EXPECT_EQ(first, second);
    // The stream serial is a function of the path, not libogg's or the clock's choice.
    EXPECT_EQ(firstPageSerial(first), static_cast<std::uint32_t>(OggVorbisEncoder::serialFor("sfx/zk4/laser.ogg")));
}

TEST(SoundDeterminism, stagedFileMatchesAFreshRender)
{
    SKIP_WITHOUT_SOUND_STAGE();
    // The build's generator run (another process, other threads) made the same bytes.
    const SoundSpec* siren = SoundCatalogue::find("sfx/zk4/police.ogg");
    ASSERT_NE(siren, nullptr);
    EXPECT_EQ(fileBytes(soundStageFolder() / siren->path), SfxGenerator::renderFile(*siren));
}

TEST(SoundDeterminism, generatorWritesOnlyTheRequestedFiles)
{
    const std::filesystem::path folder = std::filesystem::path(testing::TempDir()) / "sfxgen-subset";
    // Leftovers from an earlier run could make the check for absent files fail.
    std::filesystem::remove_all(folder);
    const SoundSpec* pop = SoundCatalogue::find("sfx/pop.ogg");
    ASSERT_NE(pop, nullptr);
    const std::vector<std::string> failures = SfxGenerator(4).generate(folder, {pop});
    EXPECT_TRUE(failures.empty());
    EXPECT_EQ(fileBytes(folder / "sfx/pop.ogg"), SfxGenerator::renderFile(*pop));
    EXPECT_FALSE(std::filesystem::exists(folder / "sfx/clickXP.ogg"));
    std::filesystem::remove_all(folder);
}
