#pragma once
// One player profile record inside the profile block (20 bytes); an empty name marks a free record.
#include "core/Types.h"

constexpr i32 PROFILE_NAME_SIZE = 16;

struct Profile {
    char name[PROFILE_NAME_SIZE];
    u32 id;
};
static_assert(sizeof(Profile) == 20);
