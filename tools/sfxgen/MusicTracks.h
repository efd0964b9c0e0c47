#pragma once

#include "PcmBuffer.h"

// The three looping music tracks, stereo at the given rate; each buffer is one exact loop period.
PcmBuffer renderMenuMusic(int rate);
PcmBuffer renderVictoryMusic(int rate);
PcmBuffer renderCutsceneMusic(int rate);
