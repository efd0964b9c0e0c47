#pragma once
// How one wave is announced: the wave number, a title and a subtitle with their blink periods in
// frames (0 steady), and the vertical speed the sky scrolls at during the wave.
#include <string>

#include "core/Types.h"

struct WaveTitleRecord {
    static constexpr i32 WAVE_COUNT = 110;

    // The record of wave 1 to 110, its texts in the current language.
    static WaveTitleRecord forWave(i32 wave);

    std::string text0;
    std::string text1;
    std::string text2;
    i32 blink0 = 0;
    i32 blink1 = 0;
    i32 blink2 = 0;
    i32 skySpeed = -1;
};
