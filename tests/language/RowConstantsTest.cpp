// The row constants sit beside the platform libraries' headers without clashing with their macros.
#include <SDL.h>
#include <GL/gl.h>
#include <curl/curl.h>
#include <zlib.h>
#include <vorbis/vorbisfile.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>
#include <gtest/gtest.h>

#include "language/TextRows.h"

TEST(RowConstants, CarryTheirRowNumbers)
{
    // The expected rows are plain numbers on purpose: a row inserted or removed ahead of a sampled
    // constant shifts that constant and fails here, and the pairs behind the change then need new
    // numbers.
    const std::pair<int, int> rows[] = {{NULL_ROW, 0},       {LANGUAGENAME, 1},     {DIK_UNKNOWN, 10},
                                        {DIK_ESCAPE, 11},    {DIK_MEDIASELECT, 154}, {DIK_MOUSEBUTTON3, 198},
                                        {COUNTRYNONE, 199},  {COUNTRYAU, 212},      {COUNTRYUS, 424},
                                        {COUNTRYZW, 439},    {OK, 443},             {CHANGELANGUAGETEXT, 527},
                                        {INTRO1, 590},       {ENDING16, 618},       {VORRICKVANTRELS, 643},
                                        {PLANETNAME1, 692},  {WAVE39B, 755},        {GAMEOVER, 768}};
    for (const auto& [constant, row] : rows) EXPECT_EQ(constant, row);
    // Rows count from 0, so GAMEOVER at 768 is the last of 769.
    EXPECT_EQ(TEXT_ROW_COUNT, 769);
}
