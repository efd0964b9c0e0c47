#pragma once
// One line of the high-score table, stored inside the settings block (56 bytes).
#include "core/Types.h"

constexpr i32 HIGHSCORE_NAME_SIZE = 16;

struct HighscoreEntry {
    u8 bMarked;
    u8 zero[15];
    char name[HIGHSCORE_NAME_SIZE];
    i32 score;
    i32 wave;
    i32 difficulty;
    u8 filler[4];
    i64 time;
};
static_assert(sizeof(HighscoreEntry) == 56);
