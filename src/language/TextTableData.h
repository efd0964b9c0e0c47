#pragma once
// The texts of every language, generated from the readable sources in language/text/ (see
// generate.cmake): Latin-1, zero-terminated, in static storage, one language's rows together.
#include "language/Language.h"

extern const char* const textTableData[LANGUAGE_MAX][TEXT_ROW_COUNT];
