/*
 * Holds the fixed table that ties each output path to its format, quality and render function. Two
 * small builders fill in what effects and music have in common. The table is then read through
 * all, which exposes it whole, and find, which looks up one path. Both hand out views of the same
 * constant array, so nothing is copied or owned by the caller.
 */
#include "SoundCatalogue.h"

#include "MusicTracks.h"
#include "SoundEffects.h"

#include <algorithm>
#include <array>

namespace {

// Effects are encoded at a higher quality setting than the music.
constexpr float effectQuality = 0.5f;
constexpr float musicQuality = 0.4f;

// The rate is a parameter because some effects appear twice, such as renderBirdHit at 22050 and at
// 16000. The channel count is fixed at one, and renderFile rejects a buffer that differs.
SoundSpec effect(std::string_view path, int rate, PcmBuffer (*render)(int))
{
    // The values follow the field order of SoundSpec. The path is only a view, so it must outlive
    // the table, as the string literals below do.
    return {path, rate, 1, effectQuality, render, 1.0};
}

SoundSpec music(std::string_view path, PcmBuffer (*render)(int))
{
    // The cost of 100 against 1 for effects puts all music ahead of them when generate sorts its
    // jobs.
    return {path, 44100, 2, musicQuality, render, 100.0};
}

// The saucer hum (hb12) and the siren (police) are looped by the game; their functions render
// exactly one period each.
const std::array catalogue{
    music("sfx/music/justtofunk.ogg", renderMenuMusic),
    music("sfx/music/shortage.ogg", renderVictoryMusic),
    music("sfx/music/lillychip8.ogg", renderCutsceneMusic),

    effect("sfx/clickXP.ogg", 22050, renderMenuClick),
    effect("sfx/pop.ogg", 22050, renderPop),
    effect("sfx/zk4/tr3_239.ogg", 22050, renderCrystalShot),
    effect("sfx/zk4/laser.ogg", 22050, renderLaserShot),
    effect("sfx/zk4/halflife_0040.ogg", 22050, renderNeutronShot),
    effect("sfx/zk4/gpbleep.ogg", 22050, renderWeaponSwitch),
    effect("sfx/zk4/laserLow.ogg", 22050, renderEnemyBolt),
    effect("sfx/zk4/rdfx31.ogg", 22050, renderBirdHit),
    effect("sfx/zk4/rdfx31-16k.ogg", 16000, renderBirdHit),
    effect("sfx/zk4/fx39trimmed.ogg", 22050, renderFeatherPluck),
    effect("sfx/zk4/fx39trimmed-16k.ogg", 16000, renderFeatherPluck),
    effect("sfx/zk4/fx39start-11k.ogg", 11025, renderBossCry),
    effect("sfx/zk4/chomp.ogg", 22050, renderChomp),
    effect("sfx/zk4/toon40.ogg", 22050, renderBigChomp),
    effect("sfx/zk4/fx110.ogg", 22050, renderEggDrop),
    effect("sfx/zk4/fx11.ogg", 22050, renderEggSplat),
    effect("sfx/zk4/gpolice_12.ogg", 22050, renderMissileLaunch),
    effect("sfx/zk4/fx113.ogg", 22050, renderBigExplosion),
    effect("sfx/zk4/gp82.ogg", 22050, renderMediumExplosion),
    effect("sfx/zk4/cannonfire.ogg", 22050, renderSmallBoom),
    effect("sfx/zk4/mouselb.ogg", 22050, renderShortBleep),
    effect("sfx/zk4/gasengstart.ogg", 22050, renderEngineStart),
    effect("sfx/zk4/gasengstop.ogg", 22050, renderEngineStop),
    effect("sfx/zk4/bonewah.ogg", 22050, renderSadTrombone),
    effect("sfx/zk4/fanfare.ogg", 22050, renderPowerUpFanfare),
    effect("sfx/zk4/fanfar1.ogg", 22050, renderBigFanfare),
    effect("sfx/zk4/mazemaniaB.ogg", 22050, renderExtraLife),
    effect("sfx/zk4/hb12.ogg", 22050, renderSaucerHum),
    effect("sfx/zk4/dragnet.ogg", 22050, renderSuspenseSting),
    effect("sfx/zk4/coinbnce.ogg", 22050, renderCoinBounce),
    effect("sfx/zk4/clickXP.ogg", 22050, renderMenuClick),
    effect("sfx/zk4/skid.ogg", 22050, renderTyreSkid),
    effect("sfx/zk4/recordscratch.ogg", 22050, renderRecordScratch),
    effect("sfx/zk4/crack.ogg", 22050, renderShellCrack),
    effect("sfx/zk4/carhorn.ogg", 22050, renderCarHorn),
    effect("sfx/zk4/police.ogg", 22050, renderPoliceSiren),
    effect("sfx/zk4/cursing.ogg", 22050, renderCursing),
    effect("sfx/zk4/hohwin.ogg", 22050, renderVictory),
};

} // namespace

std::span<const SoundSpec> SoundCatalogue::all()
{
    return catalogue;
}

const SoundSpec* SoundCatalogue::find(std::string_view path)
{
    // Compares the full path exactly and gives the first match, or null when there is none.
    const auto it = std::find_if(catalogue.begin(), catalogue.end(), [&](const SoundSpec& s) { return s.path == path; });
    return it != catalogue.end() ? &*it : nullptr;
}
