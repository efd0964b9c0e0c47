#pragma once

#include <string_view>

// Calls place(step, symbol) for each non-rest symbol of a sixteen-step pattern such as
// "x...x...x...x..." ('.' is a rest).
template <class Place>
void forEachStep(std::string_view pattern, Place&& place)
{
    for (std::size_t i = 0; i < pattern.size() && i < 16; ++i)
        if (pattern[i] != '.')
            place(static_cast<double>(i), pattern[i]);
}
