#include "DecodedOgg.h"
#include "StageFolder.h"

#include "SoundCatalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

namespace {

// Every Ogg file the loader reads, as it names them: samples played once, samples the game
// loops (the saucer hum and the siren), and the music streams, which all loop.
const char* const oneShotPaths[] = {
    "sfx/clickXP.ogg", "sfx/pop.ogg", "sfx/zk4/tr3_239.ogg", "sfx/zk4/laser.ogg", "sfx/zk4/halflife_0040.ogg",
    "sfx/zk4/gpbleep.ogg", "sfx/zk4/laserLow.ogg", "sfx/zk4/rdfx31.ogg", "sfx/zk4/rdfx31-16k.ogg",
    "sfx/zk4/fx39trimmed.ogg", "sfx/zk4/fx39trimmed-16k.ogg", "sfx/zk4/fx39start-11k.ogg", "sfx/zk4/chomp.ogg",
    "sfx/zk4/toon40.ogg", "sfx/zk4/fx110.ogg", "sfx/zk4/fx11.ogg", "sfx/zk4/gpolice_12.ogg", "sfx/zk4/fx113.ogg",
    "sfx/zk4/gp82.ogg", "sfx/zk4/cannonfire.ogg", "sfx/zk4/mouselb.ogg", "sfx/zk4/gasengstart.ogg",
    "sfx/zk4/gasengstop.ogg", "sfx/zk4/bonewah.ogg", "sfx/zk4/fanfare.ogg", "sfx/zk4/fanfar1.ogg",
    "sfx/zk4/mazemaniaB.ogg", "sfx/zk4/dragnet.ogg", "sfx/zk4/coinbnce.ogg", "sfx/zk4/clickXP.ogg",
    "sfx/zk4/skid.ogg", "sfx/zk4/recordscratch.ogg", "sfx/zk4/crack.ogg", "sfx/zk4/carhorn.ogg",
    "sfx/zk4/cursing.ogg", "sfx/zk4/hohwin.ogg",
};
const char* const loopingSamplePaths[] = {"sfx/zk4/hb12.ogg", "sfx/zk4/police.ogg"};
const char* const musicPaths[] = {"sfx/music/justtofunk.ogg", "sfx/music/shortage.ogg", "sfx/music/lillychip8.ogg"};

std::vector<const char*> allPaths()
{
    std::vector<const char*> paths(std::begin(oneShotPaths), std::end(oneShotPaths));
    paths.insert(paths.end(), std::begin(loopingSamplePaths), std::end(loopingSamplePaths));
    paths.insert(paths.end(), std::begin(musicPaths), std::end(musicPaths));
    return paths;
}

struct Levels
{
    float peak = 0.0f;
    double rmsDb = -200.0;
};

Levels levelsOf(const DecodedOgg& sound)
{
    Levels levels;
    double sumOfSquares = 0.0;
    for (float s : sound.samples) {
        levels.peak = std::max(levels.peak, std::fabs(s));
        sumOfSquares += static_cast<double>(s) * s;
    }
    if (!sound.samples.empty() && sumOfSquares > 0.0)
        levels.rmsDb = 10.0 * std::log10(sumOfSquares / sound.samples.size());
    return levels;
}

// Curvature (second difference) of one channel at frame i of a loop, indices wrapping.
float curvatureAt(const DecodedOgg& sound, long i, int channel)
{
    const long n = static_cast<long>(sound.frames());
    auto at = [&](long k) { return sound.at(static_cast<std::size_t>((k % n + n) % n), channel); };
    return std::fabs(at(i) - 2.0f * at(i - 1) + at(i - 2));
}

// A click is a kink that stands out of its surroundings: the curvature at the two frames that
// straddle the wrap must stay within the largest curvature of the 64 frames on either side.
// (A loop cut at the wrong frame fails this by a factor of 1.5 to 25.)
void expectSeamless(const DecodedOgg& sound, const std::string& path)
{
    const long n = static_cast<long>(sound.frames());
    ASSERT_GT(n, 200) << path;
    for (int c = 0; c < sound.channels; ++c) {
        float surroundings = 0.0f;
        for (long i = 2; i < 66; ++i)
            surroundings = std::max({surroundings, curvatureAt(sound, i, c), curvatureAt(sound, n - i, c)});
        const float atWrap = std::max(curvatureAt(sound, 0, c), curvatureAt(sound, 1, c));
        EXPECT_LE(atWrap, surroundings + 0.005f) << path << " channel " << c << " clicks where it wraps";
    }
}

class StagedSound : public testing::TestWithParam<const char*>
{
protected:
    void SetUp() override { SKIP_WITHOUT_SOUND_STAGE(); }

    DecodedOgg decoded() const
    {
        const std::optional<DecodedOgg> sound = DecodedOgg::read(soundStageFolder() / GetParam());
        if (!sound)
            ADD_FAILURE() << GetParam() << " is missing or not Ogg Vorbis";
        return sound.value_or(DecodedOgg{});
    }
};
using StagedOneShot = StagedSound;
using StagedLoop = StagedSound;

} // namespace

TEST_P(StagedSound, decodesWholeAtTheCataloguedFormatAndLevel)
{
    const std::string path = GetParam();
    const SoundSpec* entry = SoundCatalogue::find(path);
    ASSERT_NE(entry, nullptr) << path << " is not made by the generator";
    const DecodedOgg sound = decoded();
    ASSERT_GT(sound.frames(), 0u);

    EXPECT_EQ(sound.channels, entry->channels) << path;
    EXPECT_EQ(sound.rate, entry->rate) << path;
    EXPECT_EQ(static_cast<std::int64_t>(sound.frames()), sound.declaredFrames) << path << ": decoded length differs from the stream's";

    const Levels levels = levelsOf(sound);
    EXPECT_LT(levels.peak, 0.99f) << path << " clips";
    EXPECT_GT(levels.rmsDb, -35.0) << path << " is nearly silent";
    EXPECT_LT(levels.rmsDb, -10.0) << path << " is far louder than the rest";
}

TEST_P(StagedOneShot, startsAndEndsInSilence)
{
    const DecodedOgg sound = decoded();
    const std::size_t n = sound.frames();
    ASSERT_GT(n, 0u);
    // The codec leaves a little noise of its own near the ends (about -40 dB); a cut-off sound
    // or a missing fade steps far higher.
    for (int c = 0; c < sound.channels; ++c) {
        EXPECT_LT(std::fabs(sound.at(0, c)), 0.02f) << GetParam() << " starts with a click";
        EXPECT_LT(std::fabs(sound.at(n - 1, c)), 0.02f) << GetParam() << " stops with a click";
    }
}

TEST_P(StagedLoop, wrapsWithoutAClick)
{
    expectSeamless(decoded(), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Loader, StagedSound, testing::ValuesIn(allPaths()));
INSTANTIATE_TEST_SUITE_P(Samples, StagedOneShot, testing::ValuesIn(oneShotPaths));
INSTANTIATE_TEST_SUITE_P(LoopingSamples, StagedLoop, testing::ValuesIn(loopingSamplePaths));
INSTANTIATE_TEST_SUITE_P(Music, StagedLoop, testing::ValuesIn(musicPaths));

TEST(StagedMusic, tracksAreStereoMinuteLongLoops)
{
    SKIP_WITHOUT_SOUND_STAGE();
    for (const char* path : musicPaths) {
        const std::optional<DecodedOgg> music = DecodedOgg::read(soundStageFolder() / path);
        ASSERT_TRUE(music.has_value()) << path;
        EXPECT_EQ(music->channels, 2) << path;
        EXPECT_GE(static_cast<double>(music->frames()) / music->rate, 60.0) << path;
    }
    // The title sequence stops the menu music at 66.3 s; the track should still be playing then.
    const std::optional<DecodedOgg> menu = DecodedOgg::read(soundStageFolder() / "sfx/music/justtofunk.ogg");
    ASSERT_TRUE(menu.has_value());
    EXPECT_GT(static_cast<double>(menu->frames()) / menu->rate, 66.3);
}

TEST(StagedSounds, stageHoldsExactlyTheLoaderFiles)
{
    SKIP_WITHOUT_SOUND_STAGE();
    std::set<std::string> expected;
    for (const char* path : allPaths())
        expected.insert(path);
    std::set<std::string> staged;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(soundStageFolder()))
        if (entry.is_regular_file())
            staged.insert(entry.path().lexically_relative(soundStageFolder()).generic_string());
    EXPECT_EQ(staged, expected);
}
