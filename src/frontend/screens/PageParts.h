#pragma once
// The parts every options page starts and ends with: its title at the top in the large font and
// its Back button in the lower left corner, and the column of key items of the controls pages.
#include "core/Types.h"

class Context;

void appendPageTitle(Context& page, i32 textRow);
void appendBackButton(Context& page);
// The six key items of a player (0 or 1): up, down, left, right, fire and missile.
void appendKeyItems(Context& page, i32 player);
