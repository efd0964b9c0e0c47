// The head-up display's numbers on the screen: the score hangs from the top plate and the missile
// count stands on the bottom one, each inside its plate and clear of the plate's border.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/app/Global.h"
#include "core/engine/Qel.h"
#include "game/players/Hud.h"
#include "game/players/PlayerData.h"
#include "game/screens/GameContext.h"
#include "media/graphics/QelGraphics.h"
#include "media/text/FontQuad.h"
#include "support/DrawnPicture.h"
#include "support/GameHarness.h"

namespace {

bool isWhite(u32 p)
{
    return ((p >> 16) & 0xFF) >= 240 && ((p >> 8) & 0xFF) >= 240 && (p & 0xFF) >= 240;
}

// The plate's light blue outline (white text blended into the plate is far less blue).
bool isBorder(u32 p)
{
    const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
    return b >= 200 && r >= 110 && b - r >= 60 && g - r >= 25;
}

struct Rows {
    int firstWhite = 1 << 20, lastWhite = -1, firstBorder = 1 << 20, lastBorder = -1;
};

// The border rows of the columns a text spans, within a band of rows, and the white rows on the
// plate's side of the border (towards the screen edge): the plate dims the stars behind it, so
// white there is the text.
Rows rowsOf(const std::vector<u32>& picture, int width, double scale, double left, double textWidth, double top,
            double bottom, bool plateAbove)
{
    Rows rows;
    const int x0 = int(left * scale), x1 = int((left + textWidth) * scale);
    const int y0 = int(top * scale), y1 = int(bottom * scale);
    const auto at = [&](int x, int y) { return picture[size_t(y) * width + x]; };
    for (int x = x0; x < x1; ++x)
        for (int y = y0; y < y1; ++y)
            if (isBorder(at(x, y))) rows.firstBorder = std::min(rows.firstBorder, y), rows.lastBorder = std::max(rows.lastBorder, y);
    if (rows.lastBorder < 0) return rows;
    const int from = plateAbove ? y0 : rows.firstBorder, to = plateAbove ? rows.lastBorder + 1 : y1;
    for (int x = x0; x < x1; ++x)
        for (int y = from; y < to; ++y)
            if (isWhite(at(x, y))) rows.firstWhite = std::min(rows.firstWhite, y), rows.lastWhite = std::max(rows.lastWhite, y);
    return rows;
}

TEST(ScorePlatePicture, TheScoreAndTheMissileCountStandInsideTheirPlatesClearOfTheBorder)
{
    GameHarness harness;
    if (!harness.start()) GTEST_SKIP() << "no generated data archive";
    platform::GfxDevice& device = *qel->pQelGraphics->dxDevice;
    DrawnPicture::drawIntoTheFramebuffer(device);
    GameContext* game = harness.startGameScreen(1);
    ASSERT_NE(game, nullptr);
    PlayerData& player = *game->pPlayers[0];
    game->pHuds[0]->bRetracted = false;
    player.score = 88888888;  // digits and separators from end to end
    player.missiles = 8;      // more than three: shown as a number
    harness.runFrames(50);    // the display in, the score rolled up and the fade-in over
    ASSERT_EQ(game->pHuds[0]->shownScore, player.score);

    const std::vector<u32> picture = DrawnPicture::read(device);
    const platform::PresentParameters& present = device.presentParameters();
    const int width = int(present.backBufferWidth);
    const double scale = double(width) / qel->pQelGraphics->fovWidth;
    const FontQuad& font = *global->fontMedium;
    constexpr double GAP = 2.0;  // field units between the digits and the border

    // The first player's score, from (2, 2) rightwards; the top plate's lower half around it.
    const Rows score = rowsOf(picture, width, scale, 2.0, font.measureText(formatThousands(player.score)).width, 0.0,
                              40.0, true);
    ASSERT_GE(score.lastWhite, 0) << "no score drawn";
    ASSERT_GE(score.lastBorder, 0) << "no plate border under the score";
    EXPECT_LE(score.lastWhite + GAP * scale, score.firstBorder)
        << "the score's digits reach row " << score.lastWhite << ", the border begins at row " << score.firstBorder;

    // The missile count, from (25, 461) rightwards; the bottom plate's upper half around it.
    const Rows missiles = rowsOf(picture, width, scale, 25.0, font.measureText("8").width, 440.0, 480.0, false);
    ASSERT_GE(missiles.lastWhite, 0) << "no missile count drawn";
    ASSERT_GE(missiles.lastBorder, 0) << "no plate border over the missile count";
    EXPECT_LE(missiles.lastBorder + GAP * scale, missiles.firstWhite)
        << "the border ends at row " << missiles.lastBorder << ", the count begins at row " << missiles.firstWhite;
}

}  // namespace
