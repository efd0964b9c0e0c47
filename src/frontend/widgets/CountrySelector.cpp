/*
 * Lets the player choose a position in a sorted list while everything stored or shown goes through
 * rowAt to a row of the country table. The base selector handles its own input first, then typed
 * letters may move the choice. Either way bClicked leads to the same write of code and globe
 * vector into the settings.
 */
#include "frontend/widgets/CountrySelector.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <numeric>

#include "core/app/Global.h"
#include "core/engine/Qel.h"
#include "frontend/widgets/ValueText.h"
#include "language/Language.h"
#include "media/input/QelInput.h"

namespace {

constexpr float PI_F = 3.14159265358979f;
constexpr float HALF_PI_F = 1.57079632679490f;

}  // namespace

// Table row by list position, shared by all selectors. The constructor fills it; until then each
// position yields row 0. The highest row, 240, still fits in a u8.
std::array<u8, COUNTRY_ROWS> CountrySelector::sortOrder{};

CountrySelector::CountrySelector(float x, float y, float z, const std::string& caption, const std::string& hint,
                                 i32* value)
    : ValueSelector(x, y, z, caption, hint, value, 0, COUNTRY_ROWS - 1, 1)
{
    setWidth(384);
    std::iota(sortOrder.begin(), sortOrder.end(), 0);
    // Sorting starts at the second entry, which keeps "no country" at position 0.
    std::sort(sortOrder.begin() + 1, sortOrder.end(),
              [](u8 a, u8 b) { return std::strcmp(COUNTRY_TABLE[a].code, COUNTRY_TABLE[b].code) < 0; });
}

i32 CountrySelector::rowAt(i32 position)
{
    return position >= 0 && position < COUNTRY_ROWS ? sortOrder[size_t(position)] : 0;
}

void CountrySelector::tick(double time, double dt)
{
    ValueSelector::tick(time, dt);
    const QelInput& input = *qel->pQelInput;
    if (bHovered)
        for (const platform::KeyPress& press : input.typedKeys)
            if (const char c = input.keyToChar(press)) jumpToInitial(c);
    // Checked after the keys, because jumpToInitial sets it too and its choice is then stored in
    // the same tick.
    if (!bClicked) return;
    const CountryRow& row = COUNTRY_TABLE[rowAt(*pValue)];
    SavedSettings& settings = global->settings;
    std::memcpy(settings.countryCode, row.code, sizeof settings.countryCode);
    // Degrees become radians: a longitude of 90 gives pi/2, a latitude of 45 gives pi/4.
    const Vector3 v = latLongToVector(row.longitude / 180 * PI_F, row.latitude / 90 * HALF_PI_F);
    settings.countryVector[0] = v.x;
    settings.countryVector[1] = v.y;
    settings.countryVector[2] = v.z;
}

void CountrySelector::jumpToInitial(char c)
{
    const i32 current = std::clamp(*pValue, 0, COUNTRY_ROWS - 1);
    // Starts behind the current position and wraps from 240 to 0, so repeated presses cycle
    // through a letter's countries. If no other code matches, the value stays. Codes are lowered
    // before comparing, so c has to be lower case.
    for (i32 p = (current + 1) % COUNTRY_ROWS; p != current; p = (p + 1) % COUNTRY_ROWS) {
        if (char(std::tolower(u8(COUNTRY_TABLE[rowAt(p)].code[0]))) == c) {
            *pValue = p;
            break;
        }
    }
    // A letter that starts no code still counts as a choice.
    bClicked = 1;
}

void CountrySelector::renderValue(float x, float y, float z)
{
    const i32 row = rowAt(*pValue);
    // Names follow the table's order, so the row is added here, not the list position.
    const std::string name = qel->pLanguage->getText(COUNTRYNONE + row);
    const std::string text = std::string(COUNTRY_TABLE[row].code) + " (" + name + ")";
    drawValueText(*this, Vector3{x, y, z}, scale, text);
}
