#pragma once
// The countries a player may name: row 0 is "no country" ("--" at latitude and longitude 0), rows
// 1 to 240 the countries in the order of their name rows in the text table (row COUNTRYNONE + r).
#include "core/Types.h"

struct CountryRow {
    char code[3];
    float latitude;   // degrees, north positive
    float longitude;  // degrees, east positive
};

constexpr i32 COUNTRY_ROWS = 241;
extern const CountryRow COUNTRY_TABLE[COUNTRY_ROWS];
