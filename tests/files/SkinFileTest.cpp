/*
 * Tests how skin rectangles are read from ini text. The text is parsed into a MemoryIniFile, and
 * SkinFile::read turns its sections into entries indexed by skin number. The number of sections
 * decides how many skins are looked up, so a section that is not a skin leads to a missing key and
 * a fatal error.
 */
#include <gtest/gtest.h>

#include "core/files/MemoryIniFile.h"
#include "media/images/SkinFile.h"
#include "support/FatalErrorCatcher.h"

namespace {

MemoryIniFile parsed(const std::string& text)
{
    MemoryIniFile file("");
    file.parse(text);
    return file;
}

TEST(SkinFile, readsSectionsInNumberOrderWithOptionalAdjustments)
{
    // Section names sort as text ("Skin 10" before "Skin 2"); skins still come out by number.
    std::string text;
    for (int i = 0; i < 11; i++)
        text += "[Skin " + std::to_string(i) + "]\r\nleft=" + std::to_string(i * 10) + "\r\ntop=1\r\nwidth=31\r\nheight=20\r\n";
    text += "[Skin 3]\nleft=999\n";  // a repeated header adds no section, and the first value counts
    // Replaces section 0 with one that has adjustments. The closing bracket in the search text
    // keeps it from matching "[Skin 10]".
    text = "[Skin 0]\nleft=5\ntop=6\nwidth=7\nheight=8\norigin_adjust_x=4\norigin_adjust_y=-2\n" + text.substr(text.find("[Skin 1]"));
    MemoryIniFile file = parsed(text);
    std::vector<SkinFileEntry> skins = SkinFile::read(file);
    ASSERT_EQ(skins.size(), 11u);
    EXPECT_EQ(skins[0].left, 5);
    EXPECT_EQ(skins[0].height, 8);
    EXPECT_EQ(skins[0].originAdjustX, 4);
    EXPECT_EQ(skins[0].originAdjustY, -2);
    EXPECT_EQ(skins[3].left, 30);
    // In text order "Skin 10" would come third, at index 2; by number it is at index 10, with left
    // 100.
    EXPECT_EQ(skins[10].left, 100);
    EXPECT_EQ(skins[10].originAdjustX, 0);
}

TEST(SkinFile, missingKeysAndStraySectionsAreFatal)
{
    const std::pair<const char*, const char*> cases[] = {
        {"[Skin 0]\nleft=0\ntop=0\nwidth=4\n", "Key 'height' could not be found in section 'Skin 0'."},
        {"[Skin 0]\nleft=0\ntop=0\nwidth=4\nheight=4\n[Other]\nleft=1\n", "Key 'left' could not be found in section 'Skin 1'."},
        {"left=3\n[Skin 0]\nleft=0\ntop=0\nwidth=4\nheight=4\n", "Key 'left' could not be found in section 'Skin 1'."},
    };
    for (auto [text, message] : cases) {
        MemoryIniFile file = parsed(text);
        // While this object lives, a fatal error arrives as a FatalError exception. If nothing is
        // thrown, caught stays empty and the comparison below fails.
        FatalErrorCatcher catcher;
        std::string caught;
        try {
            SkinFile::read(file);
        } catch (const FatalError& e) {
            caught = e.what();
        }
        EXPECT_EQ(caught.rfind(std::string("Error: ") + message + "\n Function: MemoryIniFile::getString()", 0), 0u)
            << text << "\n" << caught;
    }
}

}  // namespace
