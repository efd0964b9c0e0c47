#pragma once
// A 32-bit ARGB colour, alpha in the top byte (in memory: blue, green, red, alpha).
#include "core/Types.h"

using UColor = u32;
