#pragma once
// A value selector over the country list sorted by code, with "no country" first: a letter key
// jumps to the next country whose code starts with it, and from the first change on the choice is
// written into the settings block as its code and as a unit vector on the globe.
#include <array>

#include "frontend/widgets/CountryTable.h"
#include "frontend/widgets/ValueSelector.h"

class CountrySelector : public ValueSelector {
public:
    // The value is the position in the sorted list, 0 to 240.
    CountrySelector(float x, float y, float z, const std::string& caption, const std::string& hint, i32* value);
    void tick(double time, double dt) override;
    // "DE (Germany)".
    void renderValue(float x, float y, float z) override;

    // The table row at a position of the list; positions out of range give row 0.
    static i32 rowAt(i32 position);

private:
    void jumpToInitial(char c);
    static std::array<u8, COUNTRY_ROWS> sortOrder;
};
