#pragma once

#include "PcmBuffer.h"

// One synthesis function per sound effect; each renders mono at the given rate.

// Front end
PcmBuffer renderMenuClick(int rate);
PcmBuffer renderPop(int rate);
PcmBuffer renderShortBleep(int rate);
PcmBuffer renderWeaponSwitch(int rate);

// Weapons
PcmBuffer renderCrystalShot(int rate);
PcmBuffer renderLaserShot(int rate);
PcmBuffer renderNeutronShot(int rate);
PcmBuffer renderEnemyBolt(int rate);
PcmBuffer renderMissileLaunch(int rate);

// Hits, bursts and eating
PcmBuffer renderBirdHit(int rate);
PcmBuffer renderFeatherPluck(int rate);
PcmBuffer renderBossCry(int rate);
PcmBuffer renderBigExplosion(int rate);
PcmBuffer renderMediumExplosion(int rate);
PcmBuffer renderSmallBoom(int rate);
PcmBuffer renderEggDrop(int rate);
PcmBuffer renderEggSplat(int rate);
PcmBuffer renderShellCrack(int rate);
PcmBuffer renderChomp(int rate);
PcmBuffer renderBigChomp(int rate);

// Jingles and stings
PcmBuffer renderPowerUpFanfare(int rate);
PcmBuffer renderBigFanfare(int rate);
PcmBuffer renderExtraLife(int rate);
PcmBuffer renderVictory(int rate);
PcmBuffer renderSadTrombone(int rate);
PcmBuffer renderSuspenseSting(int rate);
PcmBuffer renderCoinBounce(int rate);

// Machines and cut-scene noises (the saucer hum and the siren loop seamlessly)
PcmBuffer renderEngineStart(int rate);
PcmBuffer renderEngineStop(int rate);
PcmBuffer renderSaucerHum(int rate);
PcmBuffer renderPoliceSiren(int rate);
PcmBuffer renderTyreSkid(int rate);
PcmBuffer renderRecordScratch(int rate);
PcmBuffer renderCarHorn(int rate);
PcmBuffer renderCursing(int rate);
